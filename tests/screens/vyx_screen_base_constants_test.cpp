// A screen's list of control ID constants, and the shipped ID-constants file.
#include "tests/support/test_paths.h"
#include "screens/vyx_screen_base.h"

#include "foundation/xml_document.h"
#include "screens/ctrl_id_constants.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Tests that point the program folder or a path here read the constants file of the source tree,
// not one written into the temporary tree.
const std::string kShippedData = TestSourceDir() + "/data";

// Flattens the list to "kind name" strings in list order, so one comparison covers kinds, names,
// order and count.
std::vector<std::string> Entries(const CVYXScreenBase& screen)
{
    std::vector<std::string> entries;
    // A list that was never built gives one marker entry, which keeps a null list apart from a
    // list that was built and is empty.
    if (!screen.GetControlConstants())
        return {"(no list)"};
    for (const CControlConstant& entry : *screen.GetControlConstants())
        entries.push_back(entry.m_strKindName + " " + entry.m_strConstantName);
    return entries;
}

} // namespace

TEST(ControlConstantsFile, NamesTheNumberedAndFixedControls)
{
    CXmlDocument constants;
    // Stops the test here on failure, because without the file the lookups below would only add
    // hundreds of follow-on failures.
    ASSERT_TRUE(constants.LoadFile(kShippedData + "/Data/_ctrl_IDs.xml"));
    // Every numbered control of elements 1 to 32 finds its own pattern's name, except where a
    // fixed control of the built-in screens has the same ID and comes first.
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12}) {
        // The type list above leaves out 8 and 9, so the numbered pattern is checked for ten
        // types, 32 controls each.
        for (int32_t index = 1; index <= 32; ++index) {
            CVYXCtrlBase control(type);
            control.SetIndex(index);
            // The name found by ID in the file is compared with the one the control works out from
            // its own type and index, so the file and the code cannot drift apart unnoticed.
            std::string name = CVYXScreenBase::FindConstantName(control.GetID(), constants);
            if (control.GetID() == 400)
                EXPECT_EQ(name, "CTRL_SCROLLTEXT_BODY");
            else if (control.GetID() == 1400)
                EXPECT_EQ(name, "CTRL_LISTBOX");
            else
                EXPECT_EQ(name, control.GetConstantName()) << control.GetID();
        }
    }
    // These IDs are looked up as plain numbers without a control. The last one, 5000, has no entry
    // and gives the text "NOT_FOUND" rather than an empty string.
    const std::pair<int32_t, const char*> fixed[] = {
        {100, "CTRL_BUTTON_NEXT"},
        {101, "CTRL_BUTTON_BACK"},
        {102, "CTRL_BUTTON_CANCEL"},
        {103, "CTRL_BUTTON_HELP"},
        {203, "CTRL_STATICTEXT_TOPINSTRUCTIONS"},
        {204, "CTRL_STATICTEXT_BOTTOMINSTRUCTIONS"},
        {801, "CTRL_EDIT_FOLDER"},
        {5000, "NOT_FOUND"},
    };
    for (const auto& [id, name] : fixed)
        EXPECT_EQ(CVYXScreenBase::FindConstantName(id, constants), name);

    // Names are unique: the build turns them into Lua assignments.
    std::set<std::string> names;
    // The document carries a single read position, so it goes back to the start whatever the
    // lookups above did with it.
    constants.SetPosition(0, 0, 0);
    ASSERT_TRUE(constants.FindElement("Constants"));
    while (constants.FindChildElement("Constant")) {
        // IntoElement and OutOfElement must stay paired: without the step out, the next search for
        // "Constant" would look among the children of the one just read.
        constants.IntoElement();
        ASSERT_TRUE(constants.FindChildElement("Name"));
        // The set refuses a name it already holds, and the failure message then prints the
        // repeated name.
        EXPECT_TRUE(names.insert(constants.GetChildText()).second) << constants.GetChildText();
        constants.OutOfElement();
    }
}

TEST(ControlConstants, TypeNames)
{
    // Indexed by type number. The first and last entries, 0 and 13, lie just outside the known
    // types 1 to 12 and check both ends of the range.
    const char* names[] = {"NOT_FOUND",   "Button",         "StaticText", "ScrollingText",
                           "ComboBox",    "RadioButton",    "EditField",  "ProgressBar",
                           "SelectPackages", "Category",    "CheckBox",   "ListBox",
                           "GroupBox",    "NOT_FOUND"};
    for (int32_t type = 0; type <= 13; ++type)
        EXPECT_EQ(CVYXScreenBase::GetControlTypeName(type), names[type]) << type;
}

// Gives each test a temporary folder and a document that starts out on the shipped data. A test
// that writes its own constants file must first point m_strProgramFolder at m_root.
class ControlConstantsTest : public TempTree {
protected:
    void SetUp() override
    {
        // This override replaces the base's SetUp, so the call is needed for m_root and Write to
        // be usable.
        TempTree::SetUp();
        m_document.m_strProgramFolder = kShippedData;
    }
    // Screens are handed its address. As a fixture member it outlives the screens that are local
    // to a test body.
    CFakeDocument m_document;
};

TEST_F(ControlConstantsTest, BuiltInScreenLooksUpEveryControlOnce)
{
    CTestScreen screen(kScreenCheckBoxes);
    screen.SetDocument(&m_document);
    screen.AddControl(kCtrlStaticText, 203);
    screen.AddControl(kCtrlCheckBox, 1301);
    screen.AddControl(kCtrlButton, 100);
    screen.AddControl(kCtrlCheckBox, 7777); // no constant of that value
    screen.BuildControlConstants();
    const std::vector<std::string> expected = {"StaticText CTRL_STATICTEXT_TOPINSTRUCTIONS",
                                               "CheckBox CTRL_CHECK_BOX_02",
                                               "Button CTRL_BUTTON_NEXT"};
    // Four controls give three entries, in the order the controls were added; 7777 leaves no
    // "NOT_FOUND" entry behind.
    EXPECT_EQ(Entries(screen), expected);

    // ID 101 does have a constant in the shipped file, so its absence afterwards can only mean
    // that the list was not rebuilt.
    screen.AddControl(kCtrlButton, 101);
    screen.BuildControlConstants(); // built once for the screens that are not Custom
    EXPECT_EQ(Entries(screen), expected);
}

TEST_F(ControlConstantsTest, CustomScreenUsesTheControlsOwnNamesAndCategories)
{
    // The five constants cover a normal category, one in lower case, a button, a value without a
    // name and a category without a value.
    Write("Data/_ctrl_IDs.xml",
          "<Constants><Constant><Name>CTRL_CATEGORY_TOOLS</Name><Value>7000</Value></Constant>"
          "<Constant><Name>ctrl_category_lower</Name><Value>7001</Value></Constant>"
          "<Constant><Name>CTRL_BUTTON_01</Name><Value>121</Value></Constant>"
          "<Constant><Value>122</Value></Constant>"
          "<Constant><Name>CTRL_CATEGORY_DOCS</Name></Constant></Constants>");
    m_document.m_strProgramFolder = m_root.string();
    CTestScreen screen(kScreenCustom);
    screen.SetDocument(&m_document);
    // The references stay good while later calls add controls, since m_aControls holds pointers
    // and not the controls themselves.
    CTestCtrl& button = screen.AddControl(kCtrlButton, 121);
    CTestCtrl& radio = screen.AddControl(kCtrlRadioButton, 605);
    screen.AddControl(kCtrlButton, 122); // buttons are looked up even on Custom screens
    screen.BuildControlConstants();
    // Categories come first, picked by the upper-case name alone, so the one without a value
    // counts and the lower-case one does not. Button 122 matches a value but finds no name and is
    // left out. Radio button 605 is not in the file and still gets its own pattern's name.
    EXPECT_EQ(Entries(screen),
              (std::vector<std::string>{"PackageCategory CTRL_CATEGORY_TOOLS",
                                        "PackageCategory CTRL_CATEGORY_DOCS",
                                        "Button CTRL_BUTTON_01",
                                        "RadioButton CTRL_RADIO_BUTTON_02"}));

    screen.AddControl(kCtrlEditField, 822);
    screen.BuildControlConstants(); // a Custom screen rebuilds its list
    EXPECT_EQ(Entries(screen).back(), "EditField CTRL_EDIT_02");

    CXmlDocument constants;
    ASSERT_TRUE(constants.LoadFile(P("Data/_ctrl_IDs.xml")));
    // The button goes because 121 is found in the file as CTRL_BUTTON_01, the same name its entry
    // has.
    screen.RemoveControlConstant(button, constants);
    // Removal looks every control up in the file, so a radio button's own name is not found.
    screen.RemoveControlConstant(radio, constants);
    EXPECT_EQ(Entries(screen),
              (std::vector<std::string>{"PackageCategory CTRL_CATEGORY_TOOLS",
                                        "PackageCategory CTRL_CATEGORY_DOCS",
                                        "RadioButton CTRL_RADIO_BUTTON_02",
                                        "EditField CTRL_EDIT_02"}));
    // An entry added again goes to the end, not back to its former place before the radio button.
    screen.AddControlConstant(button, constants);
    EXPECT_EQ(Entries(screen).back(), "Button CTRL_BUTTON_01");
}

TEST_F(ControlConstantsTest, SelectPackagesControlAddsCategoriesOnBuiltInScreens)
{
    // The category's value 1 is also the ID of the control below, so the same name turns up twice:
    // once as the control's constant and once as a category.
    Write("Data/_ctrl_IDs.xml",
          "<Constants><Constant><Name>CTRL_CATEGORY_A</Name><Value>1</Value></Constant>"
          "</Constants>");
    m_document.m_strProgramFolder = m_root.string();
    CTestScreen screen(kScreenSelectPackages);
    screen.SetDocument(&m_document);
    screen.AddControl(kCtrlSelectPackages, 1);
    screen.BuildControlConstants();
    EXPECT_EQ(Entries(screen), (std::vector<std::string>{"SelectPackages CTRL_CATEGORY_A",
                                                         "PackageCategory CTRL_CATEGORY_A"}));
}

TEST_F(ControlConstantsTest, MissingFileLeavesAnEmptyList)
{
    m_document.m_strProgramFolder = m_root.string();
    CTestScreen screen;
    screen.SetDocument(&m_document);
    screen.AddControl(kCtrlButton, 121);
    CXmlDocument empty;
    screen.AddControlConstant(*screen.m_aControls[0], empty); // no list yet: nothing
    EXPECT_EQ(Entries(screen), (std::vector<std::string>{"(no list)"}));
    // Building creates the list even when the file cannot be read, so the result changes from no
    // list to an empty one.
    screen.BuildControlConstants();
    EXPECT_TRUE(Entries(screen).empty());
}

// The parsed file is kept between screens: a rewrite of the same size, a later time alone, or a
// removed file must each be noticed.
TEST_F(ControlConstantsTest, ConstantsFileIsReadAgainWhenItChanges)
{
    m_document.m_strProgramFolder = m_root.string();
    // One-letter names keep the files equal in length, so 'A' and 'B' cannot be told apart by
    // size.
    auto text = [](char name) {
        return std::string("<Constants><Constant><Name>") + name + "</Name></Constant></Constants>";
    };
    // Searches from the start on each call, as a reload may leave the read position anywhere, and
    // gives an empty string when there is no name.
    auto name = [](CXmlDocument& doc) {
        doc.SetPosition(0, 0, 0);
        if (!doc.FindElement("/Constants/Constant/Name"))
            return std::string();
        int iParent, iCurrent, iChild;
        doc.GetPosition(iParent, iCurrent, iChild);
        return doc.GetText(iCurrent);
    };
    Write("Data/_ctrl_IDs.xml", text('A'));
    CXmlDocument doc;
    ASSERT_TRUE(LoadCtrlIdConstants(&m_document, doc));
    EXPECT_EQ(name(doc), "A");

    const auto written = std::filesystem::last_write_time(P("Data/_ctrl_IDs.xml"));
    Write("Data/_ctrl_IDs.xml", text('B'));
    // Two quick writes can get the same time stamp, so the time is moved on by a second to make
    // the change visible.
    std::filesystem::last_write_time(P("Data/_ctrl_IDs.xml"), written + std::chrono::seconds(1));
    ASSERT_TRUE(LoadCtrlIdConstants(&m_document, doc));
    EXPECT_EQ(name(doc), "B");

    std::filesystem::remove(P("Data/_ctrl_IDs.xml"));
    EXPECT_FALSE(LoadCtrlIdConstants(&m_document, doc));
    // The caller's document held 'B' until now. A failed load must clear it, or old constants
    // would be used as if they were current.
    EXPECT_FALSE(doc.IsWellFormed());
}
