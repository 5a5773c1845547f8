/*
 * Checks a screen kind whose controls are placed freely, with a layout record kept beside each
 * added control. Adding a control settles its ID, appends a record and creates an ID constant and
 * message texts; removing it takes these back. The order of the records is the z-order, and Layout
 * walks it to hand out tab orders and rectangles. The fixture supplies the document, one message
 * table and the constants, and its helpers turn records and constants into plain lists for
 * comparison. The last tests cover the stored XML and binary forms.
 */
#include "tests/support/test_paths.h"
#include "screens/vyx_screen_custom.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "screen_file_fixture.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_language_file.h"

#include <gtest/gtest.h>

namespace {

// A Custom screen in an open project whose program folder holds the shipped ID-constants file,
// with one (English) message table selected.
class CustomScreen : public ::testing::Test {
protected:
    // The program folder is filled in before the screen gets the document, so the constants file
    // can be found whenever the screen reads it. Likewise the message table is in the list before
    // SelectLanguage names its language.
    CustomScreen()
    {
        m_document.m_strProgramFolder = TestSourceDir() + "/data";
        m_screen = std::make_unique<CVYXScreenCustom>();
        m_screen->SetDocument(&m_document);
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_nPrimary = 9;
        table->m_Language.m_bDefault = 1;
        m_screen->GetLanguageFiles().push_back(std::move(table));
        m_screen->GetLanguageSelector().SelectLanguage(9, {});
        m_screen->BuildControlConstants();
    }

    // An ID of 0 asks the screen to pick one. ID and rectangle are set before AddControl because
    // the new record is made from them there. The reference is taken before the move and stays
    // valid only while the screen's list owns the control.
    template <class T> T& Add(int32_t nID = 0, CRect rect = {})
    {
        auto control = std::make_unique<T>();
        control->SetID(nID);
        control->SetRect(rect, {});
        T& added = *control;
        m_screen->AddControl(std::move(control));
        return added;
    }
    // RemoveControl, then what the caller does: the control leaves the list.
    void Remove(CVYXCtrlBase& control)
    {
        // RemoveControl needs the live object, so it runs before the erase that destroys it.
        // Afterwards the caller's reference dangles and must not be used.
        m_screen->RemoveControl(&control);
        std::erase_if(m_screen->GetControls(),
                      [&control](const auto& owned) { return owned.get() == &control; });
    }
    // IDs in record order, which runs from the back of the z-order to the front.
    std::vector<int32_t> RecordIDs() const
    {
        std::vector<int32_t> ids;
        for (const auto& record : m_screen->GetCustomCtrlList())
            ids.push_back(record->GetID());
        return ids;
    }
    // Joins kind and name, so that one list comparison checks both and their order as well.
    std::vector<std::string> Constants() const
    {
        std::vector<std::string> names;
        for (const CControlConstant& constant : *m_screen->GetControlConstants())
            names.push_back(constant.m_strKindName + ":" + constant.m_strConstantName);
        return names;
    }
    // Looks only in the first table, the one the constructor adds. The result is null when the
    // table lacks the id.
    CVYXMessageID* Message(const std::string& id) const
    {
        return m_screen->GetLanguageFiles()[0]->FindMessage(id);
    }
    void LayOut()
    {
        m_screen->Layout(&m_host, true, {0, 0, 497, 362}, 0);
    }

    // Members are destroyed in reverse order, so the screen, declared last, goes first, while the
    // document it points to still exists.
    CScopedScreenModelKinds m_kinds;
    CFakeDocument m_document;
    CFakeTextMeasurer m_measurer;
    CFakeScreenHost m_host;
    std::unique_ptr<CVYXScreenCustom> m_screen;
};

// An archive made on a string writes to it; the tests read back through one made on a string_view.
std::string Stored(CSerialObject& object)
{
    std::string bytes;
    CArchive out(bytes);
    object.Serialize(out);
    return bytes;
}

} // namespace

TEST_F(CustomScreen, ResetGivesTheNavigationScreenOfType170WithoutRecords)
{
    EXPECT_EQ(m_screen->m_nType, kScreenCustom);
    EXPECT_TRUE(m_screen->GetCustomCtrlList().empty());
    // The four are the navigation buttons Help, Back, Next and Cancel. They are controls of the
    // screen but have no layout records, which is why the list above is empty.
    EXPECT_EQ(m_screen->GetControls().size(), 4u);
    EXPECT_NE(m_screen->FindEvent("On Next"), nullptr);
    EXPECT_TRUE(m_screen->GetIDConstants().IsWellFormed()); // the shipped file was read
    // Gives Reset a fifth control and a record to drop, so that the checks below do not pass on an
    // untouched screen.
    Add<CVYXCtrlButton>();
    m_screen->Reset();
    EXPECT_TRUE(m_screen->GetCustomCtrlList().empty());
    EXPECT_EQ(m_screen->GetControls().size(), 4u);
    EXPECT_EQ(m_screen->GetParentWindow(), nullptr);
}

TEST_F(CustomScreen, NewControlsGetTheFirstFreeIDOfTheirType)
{
    // Each control type counts from its own first ID: buttons from 121, check boxes from 1300. The
    // number in the message id and the constant counts from 1, so 121 belongs to CTRL_BUTTON_01.
    CVYXCtrlButton& first = Add<CVYXCtrlButton>(0, {10, 20, 100, 45});
    CVYXCtrlButton& second = Add<CVYXCtrlButton>();
    CVYXCtrlCheckBox& check = Add<CVYXCtrlCheckBox>();
    EXPECT_EQ(first.GetID(), 121);
    EXPECT_EQ(second.GetID(), 122);
    EXPECT_EQ(check.GetID(), 1300);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 122, 1300}));
    EXPECT_EQ(m_screen->FindLayoutRecord(121)->GetRect(), (CRect{10, 20, 100, 45}));
    ASSERT_NE(Message("IDS_CTRL_BUTTON_01"), nullptr);
    EXPECT_EQ(Message("IDS_CTRL_BUTTON_01")->m_strText, "Button 01");
    EXPECT_EQ(Constants(),
              (std::vector<std::string>{"Button:CTRL_BUTTON_HELP", "Button:CTRL_BUTTON_BACK",
                                        "Button:CTRL_BUTTON_NEXT", "Button:CTRL_BUTTON_CANCEL",
                                        "Button:CTRL_BUTTON_01", "Button:CTRL_BUTTON_02",
                                        "CheckBox:CTRL_CHECK_BOX_01"}));

    // Record, message and constant all go with the control: seven constants become six.
    Remove(first);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{122, 1300}));
    EXPECT_EQ(Message("IDS_CTRL_BUTTON_01"), nullptr);
    EXPECT_EQ(Constants().size(), 6u);
    // 121 is free again and is taken before 123, but its record goes to the end. The list
    // therefore follows the order of adding and not the order of the IDs.
    EXPECT_EQ(Add<CVYXCtrlButton>().GetID(), 121);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{122, 1300, 121}));

    // The re-added button had made seven constants again, its own being the last, so six remain
    // and the button's ends the list.
    Remove(check);
    EXPECT_EQ(Constants().back(), "Button:CTRL_BUTTON_01");
    EXPECT_EQ(Constants().size(), 6u);
}

TEST_F(CustomScreen, ANonZeroIDIsKeptEvenWhenTaken)
{
    // Only 0 triggers the search for a free ID. Two controls may thus share 125, and each still
    // gets a record of its own.
    Add<CVYXCtrlButton>(125);
    CVYXCtrlButton& again = Add<CVYXCtrlButton>(125, {1, 2, 3, 4});
    EXPECT_EQ(again.GetID(), 125);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{125, 125}));
    // Records of a shared ID are found by their first match.
    EXPECT_EQ(m_screen->FindLayoutRecord(125), m_screen->GetCustomCtrlList()[0].get());
    // A null control is ignored by both calls: no record is added and none is lost.
    m_screen->AddControl(nullptr);
    m_screen->RemoveControl(nullptr);
    EXPECT_EQ(RecordIDs().size(), 2u);
}

TEST_F(CustomScreen, ZOrderOperations)
{
    for (int32_t nID : {1, 2, 3, 4})
        Add<CVYXCtrlButton>(nID);
    using Op = void (CVYXScreenCustom::*)(int32_t);
    // The four operations have the same signature, so a member pointer selects the one to run.
    struct Case {
        const char* what;
        Op op;
        int32_t id;
        std::vector<int32_t> order;
    };
    // Front is the end of the list. Moving 2 forward swaps it with 3 and gives 1, 3, 2, 4; a
    // control already at the end in question stays put, and an ID without a record changes
    // nothing.
    const Case cases[] = {
        {"front", &CVYXScreenCustom::BringControlToFront, 2, {1, 3, 4, 2}},
        {"front of last", &CVYXScreenCustom::BringControlToFront, 4, {1, 2, 3, 4}},
        {"back", &CVYXScreenCustom::SendControlToBack, 3, {3, 1, 2, 4}},
        {"back of first", &CVYXScreenCustom::SendControlToBack, 1, {1, 2, 3, 4}},
        {"forward", &CVYXScreenCustom::MoveControlForward, 2, {1, 3, 2, 4}},
        {"forward of last", &CVYXScreenCustom::MoveControlForward, 4, {1, 2, 3, 4}},
        {"backward", &CVYXScreenCustom::MoveControlBackward, 3, {1, 3, 2, 4}},
        {"backward of first", &CVYXScreenCustom::MoveControlBackward, 1, {1, 2, 3, 4}},
        {"no record", &CVYXScreenCustom::BringControlToFront, 9, {1, 2, 3, 4}},
        {"no record back", &CVYXScreenCustom::MoveControlBackward, 9, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        (m_screen.get()->*c.op)(c.id);
        EXPECT_EQ(RecordIDs(), c.order) << c.what;
        // Back to 1, 2, 3, 4.
        for (int32_t nID : {1, 2, 3, 4})
            m_screen->BringControlToFront(nID);
    }
}

TEST_F(CustomScreen, LayoutAppliesRecordsInZOrder)
{
    CVYXCtrlButton& button = Add<CVYXCtrlButton>(0, {10, 10, 100, 35});
    CVYXCtrlRadioButton& radio = Add<CVYXCtrlRadioButton>(0, {10, 50, 100, 68});
    CVYXCtrlCheckBox& check = Add<CVYXCtrlCheckBox>(0, {10, 80, 100, 98});
    radio.m_nStartID = 1;
    radio.m_nEndID = 2;
    // Only the record is changed here, so the control still has its old rectangle until Layout
    // copies the record's over it.
    m_screen->FindLayoutRecord(check.GetID())->SetRect({5, 6, 7, 8});
    m_screen->SendControlToBack(check.GetID());
    // A record whose control is gone keeps its place and is skipped. The radio button is
    // destroyed here, so its ID is read first.
    const int32_t nRadioID = radio.GetID();
    // Erasing straight from the list, without RemoveControl, is what leaves record 604 behind
    // without a control.
    std::erase_if(m_screen->GetControls(),
                  [&radio](const auto& owned) { return owned.get() == &radio; });
    ASSERT_EQ(m_screen->FindControlByID(nRadioID), nullptr);
    auto replacement = std::make_unique<CVYXCtrlRadioButton>();
    replacement->SetID(700);
    CVYXCtrlRadioButton& other = *replacement;
    m_screen->AddControl(std::move(replacement));

    // The records now run 1300, 121, 604, 700. Record 604 uses up no tab number, so control 700
    // gets 3 and not 4.
    LayOut();
    EXPECT_EQ(check.GetTabOrder(), 1);
    EXPECT_EQ(button.GetTabOrder(), 2);
    EXPECT_EQ(other.GetTabOrder(), 3);
    EXPECT_EQ(check.GetRect(), (CRect{5, 6, 7, 8}));
    EXPECT_EQ(button.GetRect(), (CRect{10, 10, 100, 35}));
    // Layout sets the radio button's range to 604 through 635, although its own ID 700 lies
    // outside it.
    EXPECT_EQ(other.m_nStartID, 604);
    EXPECT_EQ(other.m_nEndID, 635);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{1300, 121, 604, 700}));

    // The order becomes 121, 604, 700, 1300, and the tab orders follow at the next layout.
    m_screen->BringControlToFront(check.GetID());
    LayOut();
    EXPECT_EQ(button.GetTabOrder(), 1);
    EXPECT_EQ(other.GetTabOrder(), 2);
    EXPECT_EQ(check.GetTabOrder(), 3);
}

TEST_F(CustomScreen, LayoutGivesTextsAndAddsMissingMessageIDs)
{
    CVYXCtrlButton& button = Add<CVYXCtrlButton>();
    // The table keeps the text with the variable's name in it; the value is put in when Layout
    // hands the text to the control.
    m_document.m_SessionVars.SetVar("%Who%", "World", 10);
    CVYXScreenBase::SetMessageText(m_screen->GetLanguageFiles()[0]->m_aMessages,
                                   "IDS_CTRL_BUTTON_01", "Hello %Who%");
    LayOut();
    EXPECT_EQ(button.GetText(), "Hello World");
    // With the id gone from the table, Layout has to add it again with the default text before it
    // can show anything.
    m_screen->RemoveStringID("IDS_CTRL_BUTTON_01");
    LayOut();
    EXPECT_EQ(button.GetText(), "Button 01");
    ASSERT_NE(Message("IDS_CTRL_BUTTON_01"), nullptr);
    EXPECT_EQ(Message("IDS_CTRL_BUTTON_01")->m_strText, "Button 01");

    // Nothing happens without a live parent.
    button.SetTabOrder(42);
    m_host.m_bLive = false;
    LayOut();
    EXPECT_EQ(button.GetTabOrder(), 42);
}

TEST_F(CustomScreen, MovingAControlUpdatesItsRecord)
{
    CVYXCtrlButton& button = Add<CVYXCtrlButton>(0, {1, 1, 2, 2});
    // The link to the screen is set before the move, since the new rectangle has to reach the
    // record held there.
    button.SetScreen(m_screen.get());
    button.SetRect({30, 40, 120, 65}, {});
    EXPECT_EQ(m_screen->FindLayoutRecord(121)->GetRect(), (CRect{30, 40, 120, 65}));
}

TEST_F(CustomScreen, DefaultTextsAndStringIDsCoverTheRecordedControls)
{
    Add<CVYXCtrlButton>();
    Add<CVYXCtrlCheckBox>();
    // The texts go into the list passed in. They come in a fixed order: title and headers,
    // navigation buttons, then the recorded controls in record order.
    CMessageList messages;
    m_screen->AddDefaultTexts(messages);
    std::vector<std::string> ids;
    for (const auto& message : messages)
        ids.push_back(std::string(message.m_strID) + "=" + message.m_strText);
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "IDS_WINDOW_TITLE=%ProductName% Setup", "IDS_HEADER_TEXT=Header",
                       "IDS_SUBHEADER_TEXT=Subheader", "IDS_CTRL_BUTTON_NEXT=Next >",
                       "IDS_CTRL_BUTTON_BACK=< Back", "IDS_CTRL_BUTTON_CANCEL=Cancel",
                       "IDS_CTRL_BUTTON_HELP=Help", "IDS_CTRL_BUTTON_01=Button 01",
                       "IDS_CTRL_CHECK_BOX_01=Option 01"}));

    m_screen->RemoveStringID("IDS_CTRL_CHECK_BOX_01");
    m_screen->AddStringIDs();
    ASSERT_NE(Message("IDS_CTRL_CHECK_BOX_01"), nullptr);
}

TEST(CustomCtrlInfo, BinaryAndXmlForms)
{
    // The binary form is version 1, the ID and the four edges as little-endian 32-bit numbers: 121
    // is 79000000 and -20 is ecffffff. The XML form stores sizes instead of the far edges: width
    // 110 - 10 = 100, height 5 - (-20) = 25.
    CCustomCtrlInfo record(121, 10, -20, 110, 5);
    EXPECT_EQ(BytesToHex(Stored(record)), "01000000"
                                          "79000000"
                                          "0a000000"
                                          "ecffffff"
                                          "6e000000"
                                          "05000000");
    CCustomCtrlInfo read;
    EXPECT_EQ(read.GetID(), kNoCustomCtrlID);
    const std::string bytes = Stored(record);
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(read.GetID(), 121);
    EXPECT_EQ(read.GetRect(), (CRect{10, -20, 110, 5}));

    CXmlDocument doc;
    doc.SetDocumentText("<List/>");
    doc.FindElement("List");
    ASSERT_TRUE(record.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(), "<List>\r\n<CustomCtrlInfo Left=\"10\" Top=\"-20\" "
                                     "Width=\"100\" Height=\"25\" ID=\"121\"/>\r\n</List>");
}

TEST(CustomCtrlInfo, XmlReadingOfOddAttributes)
{
    struct Case {
        const char* xml;
        bool ok;
        int32_t id;
        CRect rect;
    };
    // Right and bottom are left plus width and top plus height: 5 + 7 = 12 and 6 + 8 = 14. Missing
    // or unreadable numbers count as 0, and "4z" reads as 4. A sum past the largest 32-bit value
    // wraps to the smallest. Other elements are skipped, and only when no record element is found
    // does the load fail and leave the ID unset.
    const Case cases[] = {
        {"<L><CustomCtrlInfo Left=\"5\" Top=\"6\" Width=\"7\" Height=\"8\" ID=\"9\"/></L>", true,
         9, {5, 6, 12, 14}},
        {"<L><CustomCtrlInfo Left=\"5\" Top=\"6\" ID=\"9\"/></L>", true, 9, {5, 6, 5, 6}},
        {"<L><CustomCtrlInfo Left=\"x\" Top=\"-3\" Width=\"4z\"/></L>", true, 0, {0, -3, 4, -3}},
        {"<L><CustomCtrlInfo Left=\"2147483647\" Width=\"1\"/></L>", true, 0,
         {2147483647, 0, -2147483647 - 1, 0}},
        {"<L><Other/><CustomCtrlInfo ID=\"3\"/></L>", true, 3, {}},
        {"<L><Other/></L>", false, kNoCustomCtrlID, {}},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.xml));
        doc.FindElement("L");
        CCustomCtrlInfo record;
        EXPECT_EQ(record.LoadXML(doc), c.ok) << c.xml;
        EXPECT_EQ(record.GetID(), c.id) << c.xml;
        EXPECT_EQ(record.GetRect(), c.rect) << c.xml;
    }
}

TEST_F(CustomScreen, XmlAndBinaryFormsRoundTrip)
{
    Add<CVYXCtrlButton>(0, {10, 20, 100, 45});
    Add<CVYXCtrlRadioButton>(0, {10, 60, 100, 78});
    // 604 is the radio button's ID. Sending it to the back makes the record order differ from the
    // order of adding, so the round trips also prove that the order is stored.
    m_screen->SendControlToBack(604);
    m_screen->m_strName = "Mine";

    const std::string xml = SavedXml(*m_screen);
    EXPECT_NE(xml.find("<CustomCtrlList>\r\n"
                       "<CustomCtrlInfo Left=\"10\" Top=\"60\" Width=\"90\" Height=\"18\" "
                       "ID=\"604\"/>\r\n"
                       "<CustomCtrlInfo Left=\"10\" Top=\"20\" Width=\"90\" Height=\"25\" "
                       "ID=\"121\"/>\r\n"
                       "</CustomCtrlList>\r\n"),
              std::string::npos)
        << xml;
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    doc.FindElement("Screens");
    CVYXScreenCustom fromXml;
    fromXml.SetDocument(&m_document);
    ASSERT_TRUE(fromXml.LoadXML(doc, true));
    EXPECT_EQ(SavedXml(fromXml), xml);

    // In the block searched for, 0200 is the record count and 0f00 the length of the class name
    // that follows, 15 letters.
    const std::string bytes = Stored(*m_screen);
    // The kind's block ends the form: version 1, two tagged records.
    EXPECT_NE(bytes.find(HexToBytes("01000000 0200 ffff 0100 0f00") + "CCustomCtrlInfo"),
              std::string::npos);
    CVYXScreenCustom fromBinary;
    fromBinary.SetDocument(&m_document);
    CArchive in{std::string_view(bytes)};
    fromBinary.Serialize(in);
    ASSERT_TRUE(in.IsOk()) << in.GetError();
    // No bytes left over means the reader consumed exactly what the writer produced.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(Stored(fromBinary), bytes);
    EXPECT_EQ(fromBinary.GetCustomCtrlList().size(), 2u);
}

TEST_F(CustomScreen, ReadingAScreenWithoutCustomCtrlListLeavesNoRecords)
{
    // The record made here must vanish on loading: a file without the list empties it and does not
    // keep the old one.
    Add<CVYXCtrlButton>();
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Screens><Screen><Type>170</Type><Name>A</Name></Screen>"
                                    "</Screens>"));
    doc.FindElement("Screens");
    ASSERT_TRUE(m_screen->LoadXML(doc, false));
    EXPECT_TRUE(m_screen->GetCustomCtrlList().empty());
}
