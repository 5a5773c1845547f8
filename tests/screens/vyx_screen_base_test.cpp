/*
 * Checks a screen's data and behaviour: XML and binary forms, message tables, events, controls,
 * layout and the script text made from control messages. The helpers fill a screen, save it below
 * a "Screens" root and load it back, so many tests are round trips comparing names, IDs or bytes.
 * Screens get the fixture's document before they are used, and the control kinds the fixture
 * registers decide which controls can be read. Reading XML replaces a list only when its element
 * is present, which several tests show by loading into the same screen more than once.
 */
#include "screens/vyx_screen_base.h"

#include "foundation/xml_document.h"
#include "screens/ctrl_event_message.h"
#include "screens/qm_event.h"
#include "screens/vyx_language_file.h"
#include "tests/screens/binary_helpers.h"
#include "tests/screens/default_table_support.h"
#include "tests/screens/fake_document.h"
#include "tests/screens/fake_screen_host.h"
#include "tests/screens/list_progress_radio_fakes.h"
#include "tests/screens/screen_event_names.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends a table without checking for one of the same language. The reference lasts only until
// the screen's tables are cleared, as by Reset or by reading new ones.
CVYXLanguageFile& AddTable(CVYXScreenBase& screen, const std::string& name, int32_t primary,
                           std::vector<uint8_t> secondary, bool isDefault,
                           std::vector<std::pair<std::string, std::string>> messages = {})
{
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_strName = name;
    table->m_Language.m_nPrimary = primary;
    table->m_Language.m_aSecondary = std::move(secondary);
    table->m_Language.m_bDefault = isDefault ? 1 : 0;
    // Messages are appended as given, so a test can put the same id in twice, which AddStringID
    // would not do.
    for (auto& [id, text] : messages)
        table->m_aMessages.emplace_back(id, text);
    screen.m_aLanguageFiles.push_back(std::move(table));
    return *screen.m_aLanguageFiles.back();
}

// Lists the IDs in the screen's own order, so comparisons also catch controls that changed places.
std::vector<int32_t> ControlIDs(const CVYXScreenBase& screen)
{
    std::vector<int32_t> ids;
    for (const auto& control : screen.m_aControls)
        ids.push_back(control->GetID());
    return ids;
}

// The screen saved as the child of a "Screens" root.
std::string Saved(CVYXScreenBase& screen, bool bWithLanguages)
{
    CXmlDocument doc;
    doc.SetDocumentText("<Screens/>");
    // SaveXML writes the screen as a child of the current element, so the position must be on the
    // root first.
    doc.FindElement("Screens");
    EXPECT_TRUE(screen.SaveXML(doc, bWithLanguages));
    // After saving, the new element is the current child, so a caller can go on from there.
    EXPECT_EQ(doc.GetChildElementName(), "Screen");
    return doc.GetDocumentText();
}

// Returns LoadXML's result instead of checking it, because some tests expect the reading to fail.
// Only broken XML text counts as an error here.
bool Load(CVYXScreenBase& screen, const std::string& text, bool bWithLanguages)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(text)) << text;
    // Finds the root whatever its name is; the tests use both "Screens" and the shorter "S".
    doc.FindElement();
    return screen.LoadXML(doc, bWithLanguages);
}

// The names of the children of the element at the path.
std::vector<std::string> ChildNames(const std::string& text, const char* parent)
{
    CXmlDocument doc;
    doc.SetDocumentText(text);
    std::vector<std::string> names;
    // A path that is not found gives an empty list, the same as an element without children.
    if (!doc.FindElement(parent))
        return names;
    while (doc.FindChildElement())
        names.push_back(doc.GetChildElementName());
    return names;
}

class ScreenBase : public ::testing::Test {
protected:
    CFakeDocument m_document;
    // Only these four control types can be made while reading. ControlsWithoutKindAreDropped needs
    // the edit field, type 6, to stay out of this list.
    CScopedTestKinds m_kinds{kCtrlButton, kCtrlScrollingText, kCtrlCheckBox, kCtrlGroupBox};
};

// A screen with controls, events, a custom style and two languages.
void Fill(CTestScreen& screen)
{
    // The angle brackets here and the ampersand in the English text below make the XML tests go
    // through escaping in both directions.
    screen.m_strName = "Welcome <1>";
    screen.m_strTemplateName = "Gallery";
    screen.m_nBannerStyle = kBannerSide;
    screen.m_bOverrideProjTheme = true;
    screen.m_Style.m_bCustomColors = true;
    screen.m_Style.m_aColors[kStyleBodyBg] = 0x123456;
    screen.AddEvent("On Next", "", "Screen.Next();");
    CTestCtrl& button = screen.AddControl(kCtrlButton, 121);
    button.m_strCaption = "Go";
    button.SetTabOrder(2);
    // Hidden, so that a round trip has a visibility flag that differs from the other controls.
    screen.AddControl(kCtrlGroupBox, 1600).SetVisible(false);
    screen.AddControl(kCtrlCheckBox, 1300);
    AddTable(screen, "English", 9, {1}, true, {{"IDS_CTRL_BUTTON_01", "Go & see"}});
    AddTable(screen, "German", 7, {1}, false, {{"IDS_CTRL_BUTTON_01", "Los"}});
    // Comes after the tables, because the kind's ids are added to the tables that exist; called
    // earlier it would have none to fill.
    screen.AddStringIDs();
}

} // namespace

TEST_F(ScreenBase, DefaultsAfterConstruction)
{
    // The plain base class has type -1 and no events of its own, unlike the test kind further
    // down, which starts with "On Preload".
    CVYXScreenBase screen;
    screen.SetDocument(&m_document);
    EXPECT_EQ(screen.m_nType, -1);
    EXPECT_EQ(screen.m_strName, "");
    EXPECT_EQ(screen.m_strTemplateName, "");
    EXPECT_EQ(screen.m_nBannerStyle, kBannerTop);
    EXPECT_FALSE(screen.m_bOverrideProjTheme);
    EXPECT_TRUE(screen.m_aControls.empty());
    EXPECT_TRUE(screen.m_aEvents.empty());
    EXPECT_TRUE(screen.m_aLanguageFiles.empty());
    EXPECT_EQ(screen.GetParentWindow(), nullptr);
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
    EXPECT_EQ(screen.GetControlConstants(), nullptr);
    // The selector works on the screen's own list rather than a copy, so tables added later can be
    // selected without telling it.
    EXPECT_EQ(screen.GetLanguageSelector().GetList(), &screen.m_aLanguageFiles);
    EXPECT_FALSE(screen.DefaultPerUser());

    CTestScreen kind;
    kind.SetDocument(&m_document);
    EXPECT_EQ(kind.m_nType, kScreenButtons);
    EXPECT_EQ(EventNames(kind), (std::vector<std::string>{"On Preload"}));
}

TEST_F(ScreenBase, ResetClearsEverythingButTheStyle)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    Fill(screen);
    // Values other than zero, so that the zeros after Reset prove something.
    screen.m_nLastPropertyPage = 4;
    screen.m_nPropertySheetValue = 5;
    // Makes a table current before Reset deletes it; the selector must then give null and not a
    // pointer to the deleted table.
    screen.GetLanguageSelector().SelectLanguage(9, {});
    screen.Reset();
    EXPECT_EQ(screen.m_strName, "");
    EXPECT_EQ(screen.m_strTemplateName, "");
    EXPECT_EQ(screen.m_nBannerStyle, kBannerTop);
    EXPECT_FALSE(screen.m_bOverrideProjTheme);
    EXPECT_EQ(screen.m_nLastPropertyPage, 0);
    EXPECT_EQ(screen.m_nPropertySheetValue, 0);
    EXPECT_TRUE(screen.m_aControls.empty());
    EXPECT_TRUE(screen.m_aLanguageFiles.empty());
    EXPECT_EQ(screen.GetLanguageSelector().GetCurrent(), nullptr);
    // "On Next" from Fill is gone, while the kind's default event is put back, so a reset screen
    // equals a new one in this respect.
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload"}));
    // Fill set this flag, and it survives: Reset leaves the style alone, so a caller who wants a
    // default style must see to that separately.
    EXPECT_TRUE(screen.m_Style.m_bCustomColors);
}

TEST_F(ScreenBase, TypeNamesAndHelpTopics)
{
    struct Case {
        int32_t type;
        const char *name, *topic;
    };
    // The known types run from 100 to 170 in steps of five. 101 falls between two of them and -1
    // is the base class's value; both get the fallback name and an empty topic.
    const Case cases[] = {
        {100, "Static Text", "STATIC_TEXT_PROPERTIES"},
        {105, "Scrolling Text", "SCROLLING_TEXT_PROPERTIES"},
        {110, "Select Install Folder", "SELECT_INSTALL_FOLDER_PROPERTIES"},
        {115, "Select Shortcut Folder", "SELECT_SHORTCUT_FOLDER_PROPERTIES"},
        {120, "Edit Fields", "EDIT_FIELD_SCREEN_PROPERTIES"},
        {125, "License Agreement", "LICENSE_AGREEMENT_PROPERTIES"},
        {130, "Progress Bars", "PROGRESS_BARS_PROPERTIES"},
        {135, "Radio Buttons", "RADIO_BUTTONS_SCREEN_PROPERTIES"},
        {140, "Combo Boxes", "COMBO_BOXES_SCREEN_PROPERTIES"},
        {145, "Select Packages", "SELECT_PACKAGES_SCREEN_PROPERTIES"},
        {150, "Check Boxes", "CHECK_BOXES_SCREEN_PROPERTIES"},
        {155, "Scrolling Text Progress", "SCROLLING_TEXT_PROGRESS_PROPERTIES"},
        {160, "List Box", "LIST_BOX_SCREEN_PROPERTIES"},
        {165, "Buttons", "BUTTONS_SCREEN_PROPERTIES"},
        {170, "Custom", "CUSTOM_SCREEN_PROPERTIES"},
        {-1, "Unknown Screen", ""},
        {101, "Unknown Screen", ""},
    };
    for (const Case& c : cases) {
        CTestScreen screen(c.type);
        screen.SetDocument(&m_document);
        EXPECT_EQ(screen.GetScreenTypeName(), c.name) << c.type;
        EXPECT_EQ(screen.GetHelpTopic(), c.topic) << c.type;
    }
}

TEST_F(ScreenBase, Events)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    screen.AddEvent("On Next", "", "Screen.Next();");
    // Event names are compared without regard to case, so this adds nothing and changes neither
    // the script nor the stored spelling.
    screen.AddEvent("ON NEXT", "x", "other"); // exists: its script stays
    ASSERT_NE(screen.FindEvent("on next"), nullptr);
    EXPECT_EQ(screen.FindEvent("on next")->m_strScript, "Screen.Next();");
    EXPECT_EQ(screen.FindEvent("On Back"), nullptr);
    screen.AddEvent("On Back", "", "");

    // An empty list means keep all events, not delete all of them.
    screen.KeepEvents({});
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload", "On Next", "On Back"}));
    // The result keeps the screen's order, not the order asked for, and a name that has no event,
    // such as "On Help", does not create one.
    screen.KeepEvents({"on back", "ON PRELOAD", "On Help"});
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload", "On Back"}));
}

TEST_F(ScreenBase, MessageTableOperations)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    // The id "A" is there twice on purpose, to show that setting and removing act on the first
    // match only.
    CVYXLanguageFile& english = AddTable(screen, "English", 9, {}, true,
                                         {{"A", "1"}, {"B", "2"}, {"A", "3"}});
    CVYXLanguageFile& german = AddTable(screen, "German", 7, {}, false);

    CVYXScreenBase::SetMessageText(english.m_aMessages, "A", "first");
    // No message has the lower-case id, so one is appended and the table grows from three messages
    // to four.
    CVYXScreenBase::SetMessageText(english.m_aMessages, "a", "new"); // ids compare with case
    EXPECT_EQ(english.m_aMessages[0].m_strText, "first");
    EXPECT_EQ(english.m_aMessages[2].m_strText, "3");
    EXPECT_EQ(TextOf(english, "a"), "new");

    // Goes through all tables but fills in the text only where the id is absent, so an existing
    // translation is not overwritten.
    screen.AddStringID("B", "default");
    EXPECT_EQ(TextOf(english, "B"), "2");
    EXPECT_EQ(TextOf(german, "B"), "default");

    // English goes from four messages back to three. With the first "A" gone, a lookup reaches the
    // second one, whose text is "3".
    screen.RemoveStringID("A"); // only the first
    EXPECT_EQ(TextOf(english, "A"), "3");
    EXPECT_EQ(english.m_aMessages.size(), 3u);
}

TEST_F(ScreenBase, XmlFormAndSecondSaveIsIdentical)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    Fill(screen);
    const std::string first = Saved(screen, true);
    // The order of the elements is part of the form: these names must come out exactly in this
    // sequence.
    EXPECT_EQ(ChildNames(first, "/Screens/Screen"),
              (std::vector<std::string>{"Type", "Name", "BannerStyle", "TemplateName",
                                        "OverrideProjTheme", "StyleData", "Events", "Controls",
                                        "Languages"}));
    EXPECT_NE(first.find("<Type>165</Type>\r\n<Name>Welcome &lt;1&gt;</Name>\r\n"
                         "<BannerStyle>1</BannerStyle>\r\n<TemplateName>Gallery</TemplateName>\r\n"
                         "<OverrideProjTheme>1</OverrideProjTheme>\r\n<StyleData>"),
              std::string::npos)
        << first;
    EXPECT_EQ(ChildNames(first, "/Screens/Screen/Controls"),
              (std::vector<std::string>{"Control", "Control", "Control"}));
    EXPECT_EQ(first.find("<Rect"), std::string::npos);
    EXPECT_EQ(ChildNames(first, "/Screens/Screen/Languages"),
              (std::vector<std::string>{"VYX70Messages", "VYX70Messages"}));
    // The kind's id is pruned from the file but stays in memory.
    EXPECT_EQ(first.find("IDS_TEST_KIND"), std::string::npos);
    // Pruning must not touch the live table, or saving would take texts away from the screen being
    // edited.
    EXPECT_EQ(TextOf(*screen.m_aLanguageFiles[1], "IDS_TEST_KIND"), "Kind text");

    CTestScreen read;
    read.SetDocument(&m_document);
    ASSERT_TRUE(Load(read, first, true));
    EXPECT_EQ(read.m_strName, "Welcome <1>");
    EXPECT_EQ(read.m_strTemplateName, "Gallery");
    EXPECT_EQ(read.m_nBannerStyle, kBannerSide);
    EXPECT_TRUE(read.m_bOverrideProjTheme);
    EXPECT_EQ(read.m_Style.m_aColors[kStyleBodyBg], 0x123456u);
    EXPECT_EQ(EventNames(read), (std::vector<std::string>{"On Preload", "On Next"}));
    EXPECT_EQ(ControlIDs(read), (std::vector<int32_t>{121, 1600, 1300}));
    // The cast holds because the kinds registered by the fixture make CTestCtrl objects; with
    // another kind it would be undefined.
    EXPECT_EQ(static_cast<CTestCtrl&>(*read.m_aControls[0]).m_strCaption, "Go");
    EXPECT_FALSE(read.m_aControls[1]->IsVisible());
    ASSERT_EQ(read.m_aLanguageFiles.size(), 2u);
    EXPECT_EQ(TextOf(*read.m_aLanguageFiles[0], "IDS_CTRL_BUTTON_01"), "Go & see");
    EXPECT_EQ(TextOf(*read.m_aLanguageFiles[1], "IDS_TEST_KIND"), "Kind text"); // added back

    // The kind's id was added to the tables again on loading and must be pruned again here,
    // otherwise the second text would be longer than the first.
    EXPECT_EQ(Saved(read, true), first);
}

TEST_F(ScreenBase, ReadingStartsAtTheFirstScreenChildAndFindsFieldsInAnyOrder)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    // "Other" stands before the screen and must be skipped, and the type comes last although
    // saving writes it first.
    ASSERT_TRUE(Load(screen,
                     "<Screens><Other/><Screen><OverrideProjTheme>1</OverrideProjTheme>"
                     "<Name>N</Name><BannerStyle>0</BannerStyle><Type>100</Type></Screen>"
                     "</Screens>",
                     false));
    EXPECT_EQ(screen.m_nType, 100);
    EXPECT_EQ(screen.m_strName, "N");
    EXPECT_EQ(screen.m_nBannerStyle, 0);
    EXPECT_TRUE(screen.m_bOverrideProjTheme);

    CTestScreen none;
    none.SetDocument(&m_document);
    // Without a "Screen" child there is nothing to read, and the caller learns it from the result.
    EXPECT_FALSE(Load(none, "<Screens><Other/></Screens>", false));
}

TEST_F(ScreenBase, TypeAndNameAreRequiredAndTheListReaderGoesOn)
{
    CXmlDocument doc;
    doc.SetDocumentText("<Screens><Screen><Name>A</Name></Screen>"
                        "<Screen><Type>100</Type></Screen>"
                        "<Screen><Type>105</Type><Name>C</Name></Screen></Screens>");
    doc.FindElement("Screens");
    std::vector<std::string> read;
    // The loop works only if LoadXML returns the position to the list on failure too. Otherwise
    // the search would go on inside the broken screen and "C" would not be reached.
    while (doc.FindChildElement("Screen")) {
        CTestScreen screen;
        screen.SetDocument(&m_document);
        // The first element does contain the name "A" but no type. That the old name survives
        // shows that both fields are checked before either is stored.
        screen.m_strName = "unchanged";
        bool bRead = screen.LoadXML(doc, false);
        read.push_back(bRead ? screen.m_strName : screen.m_strName + " (false)");
    }
    EXPECT_EQ(read, (std::vector<std::string>{"unchanged (false)", "unchanged (false)", "C"}));
}

TEST_F(ScreenBase, TypeMinusOneIsWrittenUnsigned)
{
    CVYXScreenBase screen;
    screen.SetDocument(&m_document);
    screen.m_strName = "x";
    const std::string text = Saved(screen, false);
    // The 32-bit value -1 read as unsigned is 4294967295, and reading the number back must wrap it
    // to -1 again.
    EXPECT_NE(text.find("<Type>4294967295</Type>"), std::string::npos);
    CVYXScreenBase read;
    read.SetDocument(&m_document);
    // Set to something else first, so that -1 below comes from the text and not from the
    // constructor.
    read.m_nType = 5;
    ASSERT_TRUE(Load(read, text, false));
    EXPECT_EQ(read.m_nType, -1);
}

TEST_F(ScreenBase, EventsElement)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    ASSERT_TRUE(Load(screen, "<S><Screen><Type>165</Type><Name>a</Name></Screen></S>", false));
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload"})); // kept

    ASSERT_TRUE(Load(screen, "<S><Screen><Type>165</Type><Name>a</Name><Events/></Screen></S>",
                     false));
    EXPECT_TRUE(screen.m_aEvents.empty()); // an empty "Events" deletes them

    // The event without a script is skipped and the one after it is still read. No default event
    // is added after reading XML, in contrast to the binary form.
    ASSERT_TRUE(Load(screen,
                     "<S><Screen><Type>165</Type><Name>a</Name><Events>"
                     "<Event><Name>On Next</Name><Script>go</Script></Event>"
                     "<Event><Name>No script</Name></Event>"
                     "<Event><Name>On Back</Name><Script>back</Script></Event>"
                     "</Events></Screen></S>",
                     false));
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Next", "On Back"}));
}

TEST_F(ScreenBase, ControlsWithoutKindAreDropped)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    // This control has to go, because the text below has a "Controls" element and so replaces the
    // whole list.
    screen.AddControl(kCtrlButton, 999);
    ASSERT_TRUE(Load(screen,
                     "<S><Screen><Type>170</Type><Name>a</Name><Controls>"
                     "<Control><Type>12</Type><ID>1600</ID></Control>"
                     "<Control><Type>8</Type><ID>1</ID></Control>"
                     "<Control><Type>9</Type><ID>2</ID></Control>"
                     "<Control><ID>3</ID></Control>"
                     "<Control><Type>99</Type><ID>4</ID></Control>"
                     "<Control><Type>6</Type><ID>821</ID></Control>" // no kind registered here
                     "<Control><Type>1</Type><ID>121</ID><Caption>c</Caption></Control>"
                     "<Control><Type>10</Type><ID>1300</ID></Control>"
                     "</Controls></Screen></S>",
                     false));
    // Of eight controls in the text three remain, in file order. A control that is dropped does
    // not make the reading fail.
    EXPECT_EQ(ControlIDs(screen), (std::vector<int32_t>{1600, 121, 1300}));

    ASSERT_TRUE(Load(screen, "<S><Screen><Type>170</Type><Name>a</Name></Screen></S>", false));
    EXPECT_EQ(ControlIDs(screen), (std::vector<int32_t>{1600, 121, 1300})); // no "Controls": kept
}

TEST_F(ScreenBase, LanguagesOnlyWhenAsked)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    Fill(screen);
    const std::string withLanguages = Saved(screen, true);
    const std::string without = Saved(screen, false);
    EXPECT_EQ(without.find("<Languages"), std::string::npos);

    CTestScreen read;
    read.SetDocument(&m_document);
    // French is not in the saved text, so its presence or absence after each load tells whether
    // the tables were replaced.
    AddTable(read, "French", 12, {}, true);
    ASSERT_TRUE(Load(read, withLanguages, false)); // tables kept, the file's ignored
    ASSERT_EQ(read.m_aLanguageFiles.size(), 1u);
    EXPECT_EQ(read.m_aLanguageFiles[0]->m_Language.m_strName, "French");
    // When languages are not asked for, even the kind's own ids are not added, so the table is
    // left exactly as it was.
    EXPECT_EQ(TextOf(*read.m_aLanguageFiles[0], "IDS_TEST_KIND"), "(missing)");

    // Selected now so that the third load, which replaces the tables, has a current table to let
    // go of.
    read.GetLanguageSelector().SelectLanguage(12, {});
    ASSERT_TRUE(Load(read, without, true)); // no "Languages": tables kept, the kind's ids added
    ASSERT_EQ(read.m_aLanguageFiles.size(), 1u);
    EXPECT_EQ(TextOf(*read.m_aLanguageFiles[0], "IDS_TEST_KIND"), "Kind text");

    ASSERT_TRUE(Load(read, withLanguages, true));
    EXPECT_EQ(read.GetLanguageSelector().GetCurrent(), nullptr); // the old tables are gone
    ASSERT_EQ(read.m_aLanguageFiles.size(), 2u);
    EXPECT_EQ(read.m_aLanguageFiles[1]->m_Language.m_strName, "German");
}

TEST_F(ScreenBase, LegacyFilePathMovesIntoEveryTable)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    // Both controls carry a path, but only the scrolling text's is to be moved. The tables have no
    // messages, so what they contain afterwards was added by the reading.
    const std::string text =
        "<S><Screen><Type>105</Type><Name>a</Name><Controls>"
        "<Control><Type>3</Type><ID>400</ID><FilePath>C:\\a.htm</FilePath></Control>"
        "<Control><Type>1</Type><ID>121</ID><FilePath>C:\\b.htm</FilePath></Control>"
        "</Controls><Languages>"
        "<VYX70Messages><Language><Name>E</Name><Primary>9</Primary></Language><Messages/>"
        "</VYX70Messages>"
        "<VYX70Messages><Language><Name>G</Name><Primary>7</Primary></Language><Messages/>"
        "</VYX70Messages></Languages></Screen></S>";
    ASSERT_TRUE(Load(screen, text, true));
    for (const auto& table : screen.m_aLanguageFiles) {
        EXPECT_EQ(TextOf(*table, "IDS_CTRL_SCROLLTEXT_FILE"), "C:\\a.htm");
        // The kind's ids are filled in as well, so moving the path does not take the place of the
        // normal step.
        EXPECT_EQ(TextOf(*table, "IDS_TEST_KIND"), "Kind text");
    }
    // The scrolling text gets a pointer to its screen, since its path is now in the screen's
    // tables and no longer in the control.
    EXPECT_EQ(screen.m_aControls[0]->GetScreen(), &screen);
    EXPECT_EQ(screen.m_aControls[1]->GetScreen(), nullptr); // only scrolling texts
    // Once moved, the path is written only as a message, so saving turns an older form into the
    // current one.
    EXPECT_EQ(Saved(screen, true).find("FilePath"), std::string::npos);
}

// The binary form of the screen up to its style, which follows in its own form.
TEST_F(ScreenBase, BinaryFormGolden)
{
    // Uses the plain base class, which brings no default event or kind texts, so the bytes contain
    // only what is set here.
    CVYXScreenBase screen;
    screen.SetDocument(&m_document);
    screen.m_nType = kScreenButtons;
    screen.m_strName = "Main";
    screen.m_strTemplateName = "T";
    screen.m_bOverrideProjTheme = true;
    screen.m_nPropertySheetValue = 7;
    screen.m_nLastPropertyPage = 3;
    screen.m_Style.m_bCustomFonts = true;
    // Made as the base control class because the class name is stored in the bytes; a test kind
    // would change them.
    auto button = std::make_unique<CVYXCtrlBase>(kCtrlButton);
    button->SetID(121);
    button->SetTabOrder(2);
    auto group = std::make_unique<CVYXCtrlBase>(kCtrlGroupBox);
    group->SetID(1600);
    group->SetVisible(false);
    group->SetTabOrder(5);
    screen.m_aControls.push_back(std::move(button));
    screen.m_aControls.push_back(std::move(group));
    screen.AddEvent("On Next", "", "Screen.Next();");
    AddTable(screen, "English", 9, {1}, true, {{"IDS_CTRL_BUTTON_01", "Go"}});
    AddTable(screen, "German", 7, {1}, false, {{"IDS_CTRL_BUTTON_01", "Los"}});

    // A class is stored by name the first time and by index afterwards. Classes and objects share
    // one count: the control class is 1 and its two objects 2 and 3, so the event class is 4 and
    // its object 5, and the table class is 6. Adding an object early on therefore shifts the later
    // indexes.
    const std::string golden =
        HexToBytes("01000000 a5000000") + "\x04Main" + HexToBytes("02000000") + "\x01T" +
        HexToBytes("01000000 07000000 03000000") +
        // controls: a new class, then its index 1 again
        HexToBytes("0200 ffff 0100 0c00") + "CVYXCtrlBase" +
        HexToBytes("01000000 01000000 79000000 01000000 01000000 02000000") +
        HexToBytes("0180 01000000 0c000000 40060000 00000000 01000000 05000000") +
        // events: class index 4
        HexToBytes("0100 ffff 0100 0800") + "CQMEvent" + HexToBytes("01000000 00") +
        "\x07On Next" + "\x0eScreen.Next();" +
        // message tables: class index 6, their messages class index 8
        HexToBytes("0200 ffff 0100 1000") + "CVYXLanguageFile" + HexToBytes("01000000 01000000") +
        "\x07" "English" + HexToBytes("00 00000000 01000000 09000000 0100 01") +
        HexToBytes("0100 ffff 0100 0d00") + "CVYXMessageID" + HexToBytes("01000000") +
        "\x12IDS_CTRL_BUTTON_01" + "\x02Go" +
        HexToBytes("0680 01000000 01000000") + "\x06German" +
        HexToBytes("00 00000000 00000000 07000000 0100 01") + HexToBytes("0100 0880 01000000") +
        "\x12IDS_CTRL_BUTTON_01" + "\x03Los" + StoreBytes(screen.m_Style);
    // Compared as hex text so that a failure prints something readable instead of raw bytes.
    EXPECT_EQ(BytesToHex(StoreBytes(screen)), BytesToHex(golden));

    CVYXScreenBase read;
    read.SetDocument(&m_document);
    ASSERT_TRUE(LoadBytes(read, golden));
    EXPECT_EQ(read.m_nType, kScreenButtons);
    EXPECT_EQ(read.m_strName, "Main");
    EXPECT_EQ(read.m_nPropertySheetValue, 7);
    EXPECT_EQ(read.m_nLastPropertyPage, 3);
    EXPECT_EQ(ControlIDs(read), (std::vector<int32_t>{121, 1600}));
    EXPECT_EQ(read.m_aLanguageFiles.size(), 2u);
    EXPECT_TRUE(read.m_Style.m_bCustomFonts);
    // Storing what was read must give the same bytes, which also covers the fields not checked one
    // by one above.
    EXPECT_EQ(BytesToHex(StoreBytes(read)), BytesToHex(golden));

    // The form a build works on has the designer's state as zeros; the archive asks for it, and
    // a build running on the document changes no other form.
    std::string buildForm;
    CArchive ar(buildForm);
    // Has to be set before Serialize, as it changes what is written for the two property sheet
    // values.
    ar.SetEditorStateLeftOut();
    screen.Serialize(ar);
    // The parts before those two values take 8 + 5 + 4 + 2 + 4 = 23 bytes: two numbers, "Main"
    // with its length, the banner style, "T" with its length, and the theme flag. Two numbers of
    // four bytes follow, so bytes 23 to 30 are zero and the rest from 31 on is unchanged.
    EXPECT_EQ(BytesToHex(buildForm.substr(0, 31)), BytesToHex(golden.substr(0, 23) + std::string(8, '\0')));
    EXPECT_EQ(BytesToHex(buildForm.substr(31)), BytesToHex(golden.substr(31)));
    m_document.m_bBuildRunning = true;
    EXPECT_EQ(BytesToHex(StoreBytes(screen)), BytesToHex(golden));
}

TEST_F(ScreenBase, BinaryReadingReplacesTheListsThenAddsDefaultEvents)
{
    CTestScreen source;
    source.SetDocument(&m_document);
    Fill(source);
    // Also takes out the default "On Preload", so the bytes hold a single event and the reader has
    // something to add.
    source.m_aEvents.clear();
    source.AddEvent("On Next", "", "x");
    std::string bytes = StoreBytes(source);

    CTestScreen read;
    read.SetDocument(&m_document);
    // The reader starts with a control, a table and a selection of its own, so anything left over
    // from before would show up in the checks below.
    read.AddControl(kCtrlButton, 999);
    AddTable(read, "French", 12, {}, true);
    read.GetLanguageSelector().SelectLanguage(12, {});
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(ControlIDs(read), (std::vector<int32_t>{121, 1600, 1300}));
    // The stored event comes first and the default one is added behind it, the reverse of the
    // order in a newly made screen.
    EXPECT_EQ(EventNames(read), (std::vector<std::string>{"On Next", "On Preload"}));
    EXPECT_EQ(read.m_aLanguageFiles.size(), 2u);
    EXPECT_EQ(read.GetLanguageSelector().GetCurrent(), nullptr);
}

TEST_F(ScreenBase, BadBinaryFormsFailCleanly)
{
    CTestScreen source;
    source.SetDocument(&m_document);
    Fill(source);
    const std::string bytes = StoreBytes(source);
    // Cuts the form at every seventh byte, starting with no bytes at all. Each piece is at least
    // one byte short, so reading must report failure wherever the end falls, in a number, a string
    // or a list.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CTestScreen read;
        read.SetDocument(&m_document);
        // The length is printed on failure, which tells at which cut the reading went wrong.
        EXPECT_FALSE(LoadBytes(read, bytes.substr(0, n))) << n;
    }

    // A control list claiming 65535 elements in a few bytes is refused before anything is made.
    CVYXScreenBase huge;
    huge.SetDocument(&m_document);
    EXPECT_FALSE(LoadBytes(huge, HexToBytes("01000000 a5000000 00 02000000 00 00000000 00000000"
                                            "00000000 feff 0000")));
    EXPECT_TRUE(huge.m_aControls.empty());

    // An event where a control belongs is refused: list elements must be controls.
    CVYXScreenBase wrong;
    wrong.SetDocument(&m_document);
    EXPECT_FALSE(LoadBytes(wrong, HexToBytes("01000000 a5000000 00 02000000 00 00000000 00000000"
                                             "00000000 0100 ffff 0100 0800") +
                                      "CQMEvent" + HexToBytes("01000000 00 00 00")));
    // The refused object must not be left in the list either, where it would be used as a control.
    EXPECT_TRUE(wrong.m_aControls.empty());
}

TEST_F(ScreenBase, LayoutGeometry)
{
    CTestHost host;
    struct Case {
        int32_t bannerStyle;
        CRect screen, banner, body, controlArea;
    };
    // With the top banner on 640 by 480, the footer takes the lowest 50, the body runs from 64 to
    // 480 - 50 - 1 = 429, and the control area lies 15 inside it: 15, 79, 625, 414. The side
    // banner's body ends at 430, without that one less. Style 7 is unknown and is laid out like no
    // banner. The last case starts at 10, 20 and shows that everything moves with the screen's
    // corner.
    const Case cases[] = {
        {kBannerTop, {0, 0, 640, 480}, {0, 0, 640, 63}, {0, 64, 640, 429}, {15, 79, 625, 414}},
        {kBannerSide, {0, 0, 640, 480}, {0, 0, 167, 430}, {168, 0, 640, 430}, {183, 15, 625, 415}},
        {kBannerNone, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 429}, {15, 15, 625, 414}},
        {7, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 429}, {15, 15, 625, 414}},
        {kBannerTop, {0, 0, 497, 362}, {0, 0, 497, 63}, {0, 64, 497, 311}, {15, 79, 482, 296}},
        {kBannerTop, {10, 20, 650, 500}, {10, 20, 650, 83}, {10, 84, 650, 449}, {25, 99, 635, 434}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bannerStyle);
        CTestScreen screen;
        screen.SetDocument(&m_document);
        screen.m_nBannerStyle = c.bannerStyle;
        // Design mode is on so that the given rectangle is used; otherwise the host's client area
        // would replace it.
        screen.Layout(&host, true, c.screen, 0);
        EXPECT_EQ(screen.GetScreenRect(), c.screen);
        EXPECT_EQ(screen.GetFooterRect(),
                  (CRect{c.screen.left, c.screen.bottom - 50, c.screen.right, c.screen.bottom}));
        EXPECT_EQ(screen.GetBannerRect(), c.banner);
        EXPECT_EQ(screen.GetBodyRect(), c.body);
        EXPECT_EQ(screen.GetControlArea(), c.controlArea);
        EXPECT_EQ(screen.GetParentWindow(), &host);
    }
}

TEST_F(ScreenBase, LayoutNeedsALiveParentAndSetsDesignMode)
{
    CTestHost host;
    // Differs from the 10 by 10 rectangle passed below, so the screen rectangle shows which of the
    // two was used.
    host.m_rcClient = {0, 0, 300, 200};
    CTestScreen screen;
    screen.SetDocument(&m_document);
    CTestCtrl& control = screen.AddControl(kCtrlButton, 121);
    CTestWindow focus;
    // Set before the refused layouts, which must leave it alone, and cleared by the first one that
    // succeeds.
    screen.SetFocusWindow(&focus);

    screen.Layout(nullptr, true, {0, 0, 10, 10}, 0);
    // A parent whose window is gone is treated like null: the call returns without storing it.
    host.m_bAlive = false;
    screen.Layout(&host, true, {0, 0, 10, 10}, 0);
    EXPECT_EQ(screen.GetParentWindow(), nullptr);
    EXPECT_EQ(screen.GetFocusWindow(), &focus);

    host.m_bAlive = true;
    screen.Layout(&host, true, {0, 0, 10, 10}, 0);
    EXPECT_TRUE(control.IsDesignMode());
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
    screen.Layout(&host, false, {0, 0, 10, 10}, 0); // outside design mode: the client area
    // The mode is passed on to the controls at each layout, so switching back reaches controls
    // that were in design mode before.
    EXPECT_FALSE(control.IsDesignMode());
    EXPECT_EQ(screen.GetScreenRect(), (CRect{0, 0, 300, 200}));
}

TEST_F(ScreenBase, ControlMessagesBecomeTheEventPreamble)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    screen.m_strName = "Options";
    CCtrlEventMessage plain(121, kCtrlMsgClicked);
    screen.OnCtrlMessage(&plain); // no "On Ctrl Message" event: ignored
    EXPECT_TRUE(screen.m_aRuns.empty());

    // The names in the preamble have to match what scripts use, so the checks below compare the
    // text to the letter.
    screen.AddEvent("On Ctrl Message", "number e_CtrlID", "print(e_CtrlID)");
    screen.OnCtrlMessage(&plain);
    CCtrlEventMessage detailed(502, kCtrlMsgSelectionChanged);
    // The properties become fields of a Lua table in the order they are added. Numbers and
    // booleans are written bare, while text is quoted and its inner quotes are escaped, since the
    // result is run as script.
    detailed.AddNumberProperty("CurSel", 2);
    detailed.AddProperty(kCtrlPropString, "Text", "say \"hi\"");
    detailed.AddBoolProperty("Checked", true);
    screen.OnCtrlMessage(&detailed);
    CCtrlEventMessage handled(1, 1);
    // A message already dealt with must not run the script a second time.
    handled.m_bHandled = true;
    screen.OnCtrlMessage(&handled);
    screen.OnCtrlMessage(nullptr);

    // Five messages were passed and two runs are recorded: the first came before the event
    // existed, the fourth was handled and the fifth was null. A message without properties gives
    // nil for the details, not an empty table.
    EXPECT_EQ(screen.m_aRuns,
              (std::vector<std::string>{
                  "Options > On Ctrl Message|print(e_CtrlID)|"
                  "local e_CtrlID=121; local e_MsgID=110;local e_Details=nil;",
                  "Options > On Ctrl Message|print(e_CtrlID)|"
                  "local e_CtrlID=502; local e_MsgID=130;local e_Details={CurSel = 2;"
                  "Text = \"say \\\"hi\\\"\";Checked = true;};"}));
}

TEST_F(ScreenBase, DestroyWindowsReachesEveryControl)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    CTestCtrl& a = screen.AddControl(kCtrlButton, 121);
    CTestCtrl& b = screen.AddControl(kCtrlButton, 122);
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    CFakeProgressWindow focus;
    // Must come after Layout, which clears the focus window; set earlier, it would be null already
    // and the check below would prove nothing.
    screen.SetFocusWindow(&focus);
    screen.DestroyWindows();
    EXPECT_EQ(a.m_nDestroyed + b.m_nDestroyed, 2);
    // Neither the destroyed focus window nor the host, which may go next, stays reachable.
    EXPECT_EQ(screen.GetFocusWindow(), nullptr);
    EXPECT_EQ(screen.GetParentWindow(), nullptr);
}

TEST_F(ScreenBase, VariablesAndExpansion)
{
    // Stored with type 1, unlike the 10 that SetSessionVar gives to new variables, so the two
    // cases can be told apart below.
    m_document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 1);
    CTestScreen screen;
    screen.SetDocument(&m_document);
    EXPECT_EQ(screen.ExpandVariables("%ProductName% Setup"), "Ravolin Setup");
    // Changes the value of a variable that exists, while the next call creates one.
    screen.SetSessionVar("%ProductName%", "Other");
    screen.SetSessionVar("%New%", "v");
    ASSERT_NE(m_document.m_SessionVars.Find("%New%"), nullptr);
    EXPECT_EQ(m_document.m_SessionVars.Find("%New%")->m_nType, 10);
    EXPECT_EQ(m_document.m_SessionVars.Find("%ProductName%")->m_nType, 1); // type kept
    EXPECT_EQ(m_document.m_SessionVars.GetValue("%ProductName%"), "Other");

    // A list of its own, separate from the document's variables, because ExpandAllTexts works with
    // the list it is given.
    CSessionVarList constants;
    constants.SetVar("#V#", "2.0", 0);
    screen.m_strName = "Page #V#";
    screen.AddEvent("On Next", "", "x = '#V#'");
    AddTable(screen, "English", 9, {}, true, {{"IDS_HEADER_TEXT", "Version #V#"}});
    // Replaces the texts in place in the name, the scripts and the message tables, so the
    // placeholders are gone from the screen afterwards.
    screen.ExpandAllTexts(constants);
    EXPECT_EQ(screen.m_strName, "Page 2.0");
    EXPECT_EQ(screen.FindEvent("On Next")->m_strScript, "x = '2.0'");
    EXPECT_EQ(TextOf(*screen.m_aLanguageFiles[0], "IDS_HEADER_TEXT"), "Version 2.0");
}

TEST_F(ScreenBase, LanguageFallbackGivesTheDefaultLanguagesText)
{
    CTestScreen screen;
    screen.SetDocument(&m_document);
    AddTable(screen, "English", 9, {1}, true, {{"IDS_CTRL_BUTTON_01", "Next %ProductName%"}});
    AddTable(screen, "German", 7, {1}, false, {{"IDS_CTRL_BUTTON_01", "Weiter"}});
    m_document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 10);
    screen.SetDocument(&m_document);
    // ID 121 is the button whose text is stored under IDS_CTRL_BUTTON_01 in both tables.
    CTestCtrl& button = screen.AddControl(kCtrlButton, 121);

    struct Case {
        int32_t primary;
        const char* text;
    };
    // There is no table for 12, so the default one is used. It follows 7 on purpose: the text has
    // to change from "Weiter" to the English one, and a lookup that did nothing would be noticed.
    const Case cases[] = {{7, "Weiter"}, {12, "Next Ravolin"}, {9, "Next Ravolin"}};
    for (const Case& c : cases) {
        // Not null even for 12, because the selector gives the default table when the language has
        // none.
        ASSERT_NE(screen.GetLanguageSelector().SelectLanguage(c.primary, {}), nullptr);
        // Selecting alone does not change the control. This call fetches the text from the current
        // table and expands its variables, so "Next %ProductName%" becomes "Next Ravolin".
        button.UpdateLanguageText(screen);
        EXPECT_EQ(button.m_strText, c.text) << c.primary;
    }
}
