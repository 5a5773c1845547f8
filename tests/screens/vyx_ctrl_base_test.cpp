/*
 * Checks the base class of the screen controls, first on its own and then placed on a screen. The
 * first tests cover what follows from type and id alone, such as names, numbering, sizes and
 * default texts, and then the XML and binary forms, written and read back. The tests on the
 * CtrlBaseOnScreen fixture pass a control to a test screen, host and window and look at what those
 * recorded. There the order of calls matters: a control reaches its screen after Create, and the
 * host gets its messages after the screen's Layout has given it a parent window.
 */
#include "screens/vyx_ctrl_base.h"

#include "foundation/xml_document.h"
#include "screens/ctrl_event_message.h"
#include "screens/vyx_language_file.h"
#include "tests/screens/binary_helpers.h"
#include "tests/screens/fake_document.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The "Control" element written as a child of a "Controls" root.
std::string SavedControl(const CVYXCtrlBase& control, bool bWithRect)
{
    CXmlDocument doc;
    doc.SetDocumentText("<Controls/>");
    // Puts the document on the root, under which SaveXML then adds its element.
    doc.FindElement("Controls");
    control.SaveXML(doc, bWithRect);
    return doc.GetDocumentText();
}

// Appends a language table that the screen owns. The list holds pointers, so the returned
// reference stays valid when more tables are added, which AddAndRemoveStringIds relies on when it
// goes on using the first table after adding the second.
CVYXLanguageFile& AddTable(CVYXScreenBase& screen, int32_t primary, bool isDefault)
{
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_nPrimary = primary;
    table->m_Language.m_bDefault = isDefault ? 1 : 0;
    screen.m_aLanguageFiles.push_back(std::move(table));
    return *screen.m_aLanguageFiles.back();
}

void AddMessage(CVYXLanguageFile& table, const std::string& id, const std::string& text)
{
    table.m_aMessages.emplace_back(id, text);
}

} // namespace

TEST(CtrlBase, NumberingMessageIdsConstantsAndDefaultTexts)
{
    struct Case {
        int32_t type, id, index;
        const char *messageID, *constant, *defaultText;
    };
    // The index is the id less the type's base id, plus one: button 121 - 121 + 1 = 1, and 100 -
    // 121 + 1 = -20, so an id below the base gives a negative index instead of an error. Names pad
    // the number to two digits but never cut it, as in 01, -20 and 101. The message id and the
    // constant are separate spellings: the combo box has "_DEFAULT" in the first alone, and the
    // list box is LISTBOX in one and LIST_BOX in the other.
    const Case cases[] = {
        {kCtrlButton, 121, 1, "IDS_CTRL_BUTTON_01", "CTRL_BUTTON_01", "Button 01"},
        {kCtrlButton, 100, -20, "IDS_CTRL_BUTTON_-20", "CTRL_BUTTON_-20", "Button -20"},
        {kCtrlStaticText, 213, 3, "IDS_CTRL_STATICTEXT_LABEL_03", "CTRL_STATICTEXT_LABEL_03",
         "Your text goes here."},
        {kCtrlScrollingText, 400, 1, "IDS_CTRL_SCROLLTEXT_BODY_01", "CTRL_SCROLLTEXT_BODY_01",
         "Insert your text here..."},
        {kCtrlComboBox, 503, 2, "IDS_CTRL_COMBOBOX_02_DEFAULT", "CTRL_COMBOBOX_02", ""},
        {kCtrlRadioButton, 635, 32, "IDS_CTRL_RADIO_BUTTON_32", "CTRL_RADIO_BUTTON_32",
         "Option 32"},
        {kCtrlEditField, 822, 2, "IDS_CTRL_EDIT_02", "CTRL_EDIT_02", ""},
        {kCtrlProgressBar, 901, 2, "IDS_CTRL_PROGRESS_BAR_02", "CTRL_PROGRESS_BAR_02", ""},
        {kCtrlCheckBox, 1300, 1, "IDS_CTRL_CHECK_BOX_01", "CTRL_CHECK_BOX_01", "Option 01"},
        {kCtrlListBox, 1401, 2, "IDS_CTRL_LISTBOX_02", "CTRL_LIST_BOX_02", ""},
        {kCtrlGroupBox, 1600, 1, "IDS_CTRL_GROUP_BOX_01", "CTRL_GROUP_BOX_01", "GroupBox"},
        {kCtrlGroupBox, 1700, 101, "IDS_CTRL_GROUP_BOX_101", "CTRL_GROUP_BOX_101", "GroupBox"},
        {kCtrlSelectPackages, 5, kNoElementNumber, "", "", ""},
        {kCtrlCategory, 5, kNoElementNumber, "", "", ""},
        {0, 121, kNoElementNumber, "", "", ""},
        {13, 121, kNoElementNumber, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        CVYXCtrlBase control(c.type);
        control.SetID(c.id);
        EXPECT_EQ(control.GetIndex(), c.index);
        EXPECT_EQ(control.GetMessageID(), c.messageID);
        EXPECT_EQ(control.GetConstantName(), c.constant);
        EXPECT_EQ(control.GetDefaultText(), c.defaultText);
        // The static form has to agree with the member, as it answers for a type and id without a
        // control.
        EXPECT_EQ(CVYXCtrlBase::GetDefaultTextFor(c.type, c.id), c.defaultText);
        std::string id, text;
        // Success depends on the message id alone. A combo box succeeds with an empty text, while
        // a type without a message id fails and leaves both strings empty.
        EXPECT_EQ(control.GetStringIDAndText(id, text), *c.messageID != '\0');
        EXPECT_EQ(id, c.messageID);
        EXPECT_EQ(text, c.defaultText);
    }
}

TEST(CtrlBase, TypeTable)
{
    struct Case {
        int32_t type, baseID;
        CSize size;
        const char* typeName;
        bool hasKind;
    };
    // The base id is the id that has index 1. Types without a kind, the undefined -1 among them,
    // share the 50 by 16 fallback size and have neither a base id nor a name.
    const Case cases[] = {
        {kCtrlButton, 121, {90, 25}, "Button", true},
        {kCtrlStaticText, 211, {175, 50}, "Text", true},
        {kCtrlScrollingText, 400, {200, 200}, "Scrollable Text", true},
        {kCtrlComboBox, 502, {90, 21}, "Combo Box", true},
        {kCtrlRadioButton, 604, {90, 18}, "Radio Button", true},
        {kCtrlEditField, 821, {150, 20}, "Edit", true},
        {kCtrlProgressBar, 900, {175, 16}, "Progress Bar", true},
        {kCtrlSelectPackages, kNoElementNumber, {50, 16}, "", false},
        {kCtrlCategory, kNoElementNumber, {50, 16}, "", false},
        {kCtrlCheckBox, 1300, {90, 18}, "Check Box", true},
        {kCtrlListBox, 1400, {200, 200}, "List Box", true},
        {kCtrlGroupBox, 1600, {100, 100}, "Group Box", true},
        {-1, kNoElementNumber, {50, 16}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CVYXCtrlBase control(c.type);
        EXPECT_EQ(control.GetBaseID(), c.baseID);
        EXPECT_EQ(control.GetDefaultSize(), c.size);
        EXPECT_EQ(control.GetTypeName(), c.typeName);
        EXPECT_EQ(CVYXCtrlBase::HasKind(c.type), c.hasKind);
        EXPECT_EQ(control.GetMinSize(), (CSize{10, 10}));
    }
}

TEST(CtrlBase, IndexAndID)
{
    // The reverse of the index rule, base + index - 1: 121 + 3 - 1 = 123 and 1300 + 32 - 1 = 1331.
    EXPECT_EQ(CVYXCtrlBase::IDFromIndex(kCtrlButton, 3), 123);
    EXPECT_EQ(CVYXCtrlBase::IDFromIndex(kCtrlCheckBox, 32), 1331);
    EXPECT_EQ(CVYXCtrlBase::IDFromIndex(kCtrlCategory, 3), kNoElementNumber);
    EXPECT_EQ(CVYXCtrlBase::IndexFromID(kCtrlRadioButton, 604), 1);

    CVYXCtrlBase button(kCtrlButton);
    button.SetIndex(6);
    EXPECT_EQ(button.GetID(), 126);
    CVYXCtrlBase packages(kCtrlSelectPackages);
    packages.SetID(77);
    // This type has no base id to count from, so setting an index leaves the id at 77.
    packages.SetIndex(2);
    EXPECT_EQ(packages.GetID(), 77);
}

TEST(CtrlBase, DefaultsAfterConstruction)
{
    CVYXCtrlBase control(kCtrlEditField);
    EXPECT_EQ(control.GetType(), kCtrlEditField);
    EXPECT_EQ(control.GetID(), 0);
    EXPECT_TRUE(control.IsVisible());
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_EQ(control.GetTabOrder(), 0);
    EXPECT_EQ(control.GetRect(), CRect{});
    EXPECT_FALSE(control.IsSelected());
    EXPECT_FALSE(control.IsDesignMode());
    // Screen, style data and window are all null on a control that was never created, so callers
    // have to allow for that.
    EXPECT_EQ(control.GetScreen(), nullptr);
    EXPECT_EQ(control.GetStyleData(), nullptr);
    EXPECT_EQ(control.GetWindow(), nullptr);
    EXPECT_FALSE(control.HandleMnemonic('a'));
}

TEST(CtrlBase, XmlWithoutRectHasFiveFields)
{
    CVYXCtrlBase control(kCtrlButton);
    control.SetID(122);
    control.SetVisible(false);
    control.SetTabOrder(-3);
    // A rectangle is set here so that its absence from the output is due to the false flag and not
    // to an empty rectangle.
    control.SetRect({1, 2, 3, 4}, {});
    EXPECT_EQ(SavedControl(control, false),
              "<Controls>\r\n<Control>\r\n<Type>1</Type>\r\n<ID>122</ID>\r\n"
              "<Visible>0</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>-3</TabOrder>\r\n"
              "</Control>\r\n</Controls>");
}

TEST(CtrlBase, XmlRectFollowsTabOrderAndKindElementsFollow)
{
    CTestCtrl control(kCtrlCheckBox, 1301);
    control.m_strCaption = "A & B";
    control.SetRect({10, 20, 110, 38}, {});
    // The rectangle is held as edges but written as position and size: 110 - 10 = 100 wide and 38
    // - 20 = 18 high. The derived class's caption comes after the base fields, with its ampersand
    // escaped.
    EXPECT_EQ(SavedControl(control, true),
              "<Controls>\r\n<Control>\r\n<Type>10</Type>\r\n<ID>1301</ID>\r\n"
              "<Visible>1</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n"
              "<Rect Left=\"10\" Top=\"20\" Width=\"100\" Height=\"18\"/>\r\n"
              "<Caption>A &amp; B</Caption>\r\n</Control>\r\n</Controls>");
}

TEST(CtrlBase, XmlReadBack)
{
    CTestCtrl control(kCtrlCheckBox, 1301);
    control.m_strCaption = "Caption";
    control.SetEnabled(false);
    control.SetTabOrder(7);
    control.SetRect({-5, 6, 95, 30}, {});
    CXmlDocument doc;
    doc.SetDocumentText(SavedControl(control, true));
    doc.FindElement("Controls");

    // Starts without a type or id, so both must come from the XML.
    CTestCtrl read;
    ASSERT_TRUE(read.LoadXML(doc));
    // LoadXML looks for the next "Control" child of the current element, steps into it and steps
    // out again. A caller can therefore read a list of controls by calling it repeatedly.
    EXPECT_EQ(doc.GetChildElementName(), "Control"); // out of it again, on it
    EXPECT_EQ(read.GetType(), kCtrlCheckBox);
    EXPECT_EQ(read.GetID(), 1301);
    EXPECT_TRUE(read.IsVisible());
    EXPECT_FALSE(read.IsEnabled());
    EXPECT_EQ(read.GetTabOrder(), 7);
    // The edges are rebuilt from position and size, which also works left of zero: -5 + 100 = 95.
    EXPECT_EQ(read.GetRect(), (CRect{-5, 6, 95, 30}));
    EXPECT_EQ(read.m_strCaption, "Caption");
}

TEST(CtrlBase, XmlAbsentAndMalformedFields)
{
    CXmlDocument doc;
    doc.SetDocumentText("<Controls><Other/><Control><ID>12abc</ID><Visible>x</Visible>"
                        "<Rect Left=\"4\" Top=\"5\" Width=\"oops\"/></Control></Controls>");
    doc.FindElement("Controls");
    CVYXCtrlBase control(kCtrlButton);
    control.SetTabOrder(9);
    // The "Other" element standing before the control is passed over.
    ASSERT_TRUE(control.LoadXML(doc));
    EXPECT_EQ(control.GetType(), kCtrlButton); // absent: unchanged
    EXPECT_EQ(control.GetTabOrder(), 9);
    EXPECT_EQ(control.GetID(), 12); // decimal reading stops at the first non-digit
    // Text without digits reads as 0, so a malformed flag turns the field off, whereas an absent
    // one would have left it on.
    EXPECT_FALSE(control.IsVisible());
    EXPECT_EQ(control.GetRect(), (CRect{4, 5, 4, 5})); // no width or height: zero size

    CXmlDocument none;
    none.SetDocumentText("<Controls><Other/></Controls>");
    none.FindElement("Controls");
    // Without a "Control" child there is nothing to read, and the call says so.
    EXPECT_FALSE(control.LoadXML(none));
}

// Each field is read from the first element of its name wherever it stands, and "Rect" from the
// first one after the first "TabOrder" (from the first one anywhere without a "TabOrder").
TEST(CtrlBase, XmlFieldsInAnyOrderTakeTheFirstOfTheirName)
{
    struct Case {
        const char* fields;
        int32_t nID;
        int32_t nTabOrder;
        CRect rect;
        const char* caption;
    };
    // Neither a zero rectangle nor one found in the cases, so a row that expects it back shows
    // that no "Rect" was taken. The tab order 9 and the id 0 set below serve the same end.
    const CRect none{1, 1, 1, 1};
    // In the first row Left 2 and Width 3 give the edges 2 and 5, and the missing Top and Height
    // become 0 instead of keeping the old 1. The fourth row has its one "Rect" ahead of
    // "TabOrder", where the search no longer looks, so the old rectangle stays. The fifth row adds
    // two behind it and takes the nearer one, Left 3. In the last row the id sits inside another
    // element and is not picked up.
    const Case cases[] = {
        {"<ID>5</ID><TabOrder>6</TabOrder><Rect Left=\"2\" Width=\"3\"/><Caption>c</Caption>", 5, 6,
         {2, 0, 5, 0}, "c"},
        {"<Caption>c</Caption><TabOrder>6</TabOrder><ID>5</ID>", 5, 6, none, "c"},
        {"<ID>5</ID><ID>7</ID><Caption>a</Caption><Caption>b</Caption>", 5, 9, none, "a"},
        {"<Rect Left=\"2\"/><TabOrder>6</TabOrder>", 0, 6, none, ""},
        {"<Rect Left=\"2\"/><TabOrder>6</TabOrder><Rect Left=\"3\"/><Rect Left=\"4\"/>", 0, 6,
         {3, 0, 3, 0}, ""},
        {"<Rect Left=\"2\"/><ID>5</ID><Rect Left=\"3\"/>", 5, 9, {2, 0, 2, 0}, ""},
        {"<TabOrder>6</TabOrder><TabOrder>7</TabOrder><Rect Left=\"3\"/>", 0, 6, {3, 0, 3, 0}, ""},
        {"<Other><ID>8</ID></Other><Unknown/>", 0, 9, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(std::string("<Controls><Control>") + c.fields +
                                        "</Control></Controls>"));
        doc.FindElement("Controls");
        CTestCtrl control(kCtrlCheckBox, 0);
        control.SetTabOrder(9);
        control.SetRect(none, {});
        ASSERT_TRUE(control.LoadXML(doc));
        EXPECT_EQ(doc.GetChildElementName(), "Control");
        EXPECT_EQ(control.GetID(), c.nID);
        EXPECT_EQ(control.GetTabOrder(), c.nTabOrder);
        EXPECT_EQ(control.GetRect(), c.rect);
        EXPECT_EQ(control.m_strCaption, c.caption);
    }
}

TEST(CtrlBase, BinaryForm)
{
    CTestCtrl control(kCtrlRadioButton, 605);
    control.SetVisible(false);
    control.SetTabOrder(3);
    control.SetRect({1, 2, 3, 4}, {}); // not part of the form
    control.m_strCaption = "Yes";
    // Little-endian 32-bit words: the version, type 5, id 0x25d = 605, visible 0, enabled 1 and
    // tab order 3. The derived class's part follows and ends with the caption as a length byte of
    // 3 and the letters "Yes".
    const std::string golden = HexToBytes("01000000 05000000 5d020000 00000000 01000000 03000000"
                                          "01000000 03 596573");
    EXPECT_EQ(BytesToHex(StoreBytes(control)), BytesToHex(golden));

    CTestCtrl read;
    ASSERT_TRUE(LoadBytes(read, golden));
    EXPECT_EQ(read.GetType(), kCtrlRadioButton);
    EXPECT_EQ(read.GetID(), 605);
    EXPECT_FALSE(read.IsVisible());
    EXPECT_TRUE(read.IsEnabled());
    EXPECT_EQ(read.GetTabOrder(), 3);
    EXPECT_EQ(read.m_strCaption, "Yes");

    // The version word is not checked; cut-short bytes fail the archive.
    CTestCtrl other;
    EXPECT_TRUE(LoadBytes(other, HexToBytes("07000000") + golden.substr(4)));
    // Ten bytes end in the middle of the third word, the id.
    EXPECT_FALSE(LoadBytes(other, golden.substr(0, 10)));
}

// A screen with a document, and a host and window that record what they are told. The document is
// declared before the screen that is given its address, so it is destroyed after it.
class CtrlBaseOnScreen : public ::testing::Test {
protected:
    void SetUp() override { m_screen.SetDocument(&m_document); }

    CFakeDocument m_document;
    CTestScreen m_screen;
    CTestHost m_host;
    CTestWindow m_window;
};

TEST_F(CtrlBaseOnScreen, UpdateLanguageTextFallsBackOnlyWhenTheTextIsTheId)
{
    m_document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 10);
    CVYXLanguageFile& english = AddTable(m_screen, 9, true);
    AddMessage(english, "IDS_CTRL_EDIT_01", "%ProductName% folder");
    AddMessage(english, "IDS_CTRL_EDIT_02", "IDS_CTRL_EDIT_02");
    AddMessage(english, "IDS_CTRL_CHECK_BOX_01", "IDS_CTRL_CHECK_BOX_01");
    // UpdateLanguageText takes its texts from the selected language, so one must be selected
    // first.
    ASSERT_NE(m_screen.GetLanguageSelector().SelectLanguage(9, {}), nullptr);

    struct Case {
        int32_t type, id;
        const char* text;
    };
    const Case cases[] = {
        {kCtrlEditField, 821, "Ravolin folder"}, // expanded
        {kCtrlEditField, 822, ""},               // the id as text: default text, empty here
        {kCtrlCheckBox, 1300, "Option 01"},      // the id as text: default text
        {kCtrlEditField, 823, ""},               // missing id: its own default text, empty
        {kCtrlCheckBox, 1301, "Option 02"},      // missing id: the selector answers the id
    };
    for (const Case& c : cases) {
        CTestCtrl control(c.type, c.id);
        control.m_strText = "old";
        // A looked-up text that equals the message id counts as no translation, and the default
        // text takes its place. Id 1301 has no message, so the lookup answers the id itself and
        // the control ends up with "Option 02", from index 1301 - 1300 + 1 = 2. The "old" text set
        // before shows that an empty result is really written.
        control.UpdateLanguageText(m_screen);
        EXPECT_EQ(control.m_strText, c.text) << c.id;
    }

    CTestCtrl noKind(kCtrlCategory, 5);
    noKind.m_strText = "kept";
    // A type without a message id has nothing to look up, so its text is left alone and not
    // cleared.
    noKind.UpdateLanguageText(m_screen);
    EXPECT_EQ(noKind.m_strText, "kept");
}

TEST_F(CtrlBaseOnScreen, AddAndRemoveStringIds)
{
    CVYXLanguageFile& english = AddTable(m_screen, 9, true);
    CVYXLanguageFile& german = AddTable(m_screen, 7, false);
    AddMessage(german, "IDS_CTRL_BUTTON_02", "Zwei");

    CTestCtrl button(kCtrlButton, 122);
    // Gives the control its default text and adds that text to the tables that lack the id. An
    // existing translation is neither replaced nor doubled.
    button.AddStringIDs(&m_screen);
    EXPECT_EQ(button.m_strText, "Button 02");
    ASSERT_NE(english.FindMessage("IDS_CTRL_BUTTON_02"), nullptr);
    EXPECT_EQ(english.FindMessage("IDS_CTRL_BUTTON_02")->m_strText, "Button 02");
    EXPECT_EQ(german.FindMessage("IDS_CTRL_BUTTON_02")->m_strText, "Zwei"); // kept
    EXPECT_EQ(german.m_aMessages.size(), 1u);

    // Removal goes through both tables and takes the translated German text along with the default
    // one.
    button.RemoveStringIDs(&m_screen);
    EXPECT_EQ(english.FindMessage("IDS_CTRL_BUTTON_02"), nullptr);
    EXPECT_EQ(german.FindMessage("IDS_CTRL_BUTTON_02"), nullptr);

    CTestCtrl noKind(kCtrlSelectPackages, 5);
    noKind.m_strText = "x";
    noKind.AddStringIDs(&m_screen);
    EXPECT_EQ(noKind.m_strText, ""); // only the empty default text
    // Without a message id no entry is added; the table was already empty after the removal above.
    EXPECT_TRUE(english.m_aMessages.empty());
    button.AddStringIDs(nullptr); // no screen: nothing
}

TEST_F(CtrlBaseOnScreen, SelectingPostsToTheLiveHostOnly)
{
    CTestCtrl control(kCtrlButton, 121);
    control.SetSelected(true); // no screen
    EXPECT_TRUE(control.IsSelected());

    control.Create(&m_host, &m_screen, {}, {});
    control.SetSelected(true); // the screen has no parent window before its layout
    // From here on the screen has a parent window to post to. The deselection that follows still
    // posts nothing, as the message is sent for selecting and not for deselecting.
    m_screen.Layout(&m_host, true, {0, 0, 640, 480}, 0);
    control.SetSelected(false);
    EXPECT_TRUE(m_host.m_aPosted.empty());
    control.SetSelected(true);
    ASSERT_EQ(m_host.m_aPosted.size(), 1u);
    // The message carries the control's id.
    EXPECT_EQ(m_host.m_aPosted[0], 121);
    m_host.m_bAlive = false;
    control.SetSelected(true);
    EXPECT_EQ(m_host.m_aPosted.size(), 1u);
    // The number is spelled out so that a change of the constant shows up here.
    EXPECT_EQ(IScreenHost::kSelectionMessage, 0x422u);
}

TEST_F(CtrlBaseOnScreen, StateAndGeometryReachTheWindow)
{
    CTestCtrl control(kCtrlButton, 121);
    // The window is attached before Create and starts out alive and shown, so the calls below
    // reach it.
    control.m_pWindow = &m_window;
    EXPECT_TRUE(control.Create(&m_host, &m_screen, {100, 50}, {}));
    EXPECT_EQ(control.GetScreen(), &m_screen);
    EXPECT_EQ(control.GetStyleData(), &m_screen.m_Style);

    control.SetRect({10, 10, 100, 35}, {1, 2});
    ASSERT_EQ(m_window.m_aMoves.size(), 1u);
    // The window's place is the rectangle plus the point given to Create plus the offset: 10 + 100
    // + 1 = 111 across and 10 + 50 + 2 = 62 down. This is also the first move recorded, so Create
    // made none itself.
    EXPECT_EQ(m_window.m_aMoves[0], (CRect{111, 62, 201, 87}));
    EXPECT_EQ(control.GetOffsetRect({1, 2}), (CRect{111, 62, 201, 87}));

    control.SetWindowRect({120, 60, 210, 85}, {1, 2});
    // Going the other way, the stored rectangle is the given one less Create's point alone: 120 -
    // 100 = 20 and 60 - 50 = 10. The offset goes into the window's move instead: 120 - 1 = 119 and
    // 60 - 2 = 58.
    EXPECT_EQ(control.GetRect(), (CRect{20, 10, 110, 35}));
    EXPECT_EQ(m_window.m_aMoves.back(), (CRect{119, 58, 209, 83}));

    control.SetVisible(false);
    EXPECT_FALSE(m_window.m_bShown);
    control.SetRect({0, 0, 5, 5}, {}); // hidden: the window does not move
    // Still the two moves from SetRect and SetWindowRect.
    EXPECT_EQ(m_window.m_aMoves.size(), 2u);
    control.SetEnabled(false);
    EXPECT_FALSE(m_window.m_bEnabled);

    m_window.m_bAlive = false; // a window that has gone: only the fields change
    control.SetVisible(true);
    // The window keeps the hidden state from before, while the control's own flag has moved on to
    // visible.
    EXPECT_FALSE(m_window.m_bShown);
    EXPECT_TRUE(control.IsVisible());
    EXPECT_TRUE(m_screen.m_aLayoutUpdates.empty()); // not a Custom screen
}

TEST_F(CtrlBaseOnScreen, CustomScreenLayoutRecordFollowsMoves)
{
    // The fixture's screen is not of this kind, so the test makes its own.
    CTestScreen custom(kScreenCustom);
    custom.SetDocument(&m_document);
    CTestCtrl control(kCtrlEditField, 821);
    control.Create(&m_host, &custom, {}, {});
    EXPECT_TRUE(control.IsOnCustomScreen());
    control.SetRect({1, 1, 2, 2}, {});
    control.SetWindowRect({3, 3, 4, 4}, {});
    // One entry with the control's id for each of the two ways to move it, and none for Create.
    EXPECT_EQ(custom.m_aLayoutUpdates, (std::vector<int32_t>{821, 821}));
}

TEST_F(CtrlBaseOnScreen, ClampToScreen)
{
    // The layout gives the screen the 400 by 300 size that the cases are clamped to.
    m_screen.Layout(&m_host, true, {0, 0, 400, 300}, 0);
    struct Case {
        CRect rect, expected;
        bool changed;
    };
    // Size is kept where it fits and the position gives way: the second rectangle is 100 by 30, so
    // its corner moves to 400 - 100 = 300 and 300 - 30 = 270. A side longer than the screen starts
    // at 0 and is cut to the screen, as 500 wide becomes 400, while the other axis stays as it
    // was.
    const Case cases[] = {
        {{10, 10, 100, 40}, {10, 10, 100, 40}, false},      // inside
        {{350, 290, 450, 320}, {300, 270, 400, 300}, true}, // partly outside: moved in
        {{-20, -5, 30, 10}, {0, 0, 50, 15}, true},
        {{50, 10, 550, 40}, {0, 10, 400, 40}, true},        // wider: left edge, narrowed
        {{10, 100, 60, 500}, {10, 0, 60, 300}, true},       // taller: top edge, shortened
    };
    for (const Case& c : cases) {
        CTestCtrl control(kCtrlButton, 121);
        control.Create(&m_host, &m_screen, {}, {});
        control.SetRect(c.rect, {});
        EXPECT_EQ(control.ClampToScreen({}), c.changed);
        EXPECT_EQ(control.GetRect(), c.expected);

        int32_t x = c.rect.left, y = c.rect.top, w = c.rect.Width(), h = c.rect.Height();
        // ClampRect changes position and size in place, without touching the control, and must
        // come to the same result as ClampToScreen.
        EXPECT_EQ(control.ClampRect(x, y, w, h), c.changed);
        EXPECT_EQ((CRect{x, y, x + w, y + h}), c.expected);
    }

    CTestCtrl lonely(kCtrlButton, 121); // no screen: empty rectangle, nothing changes
    lonely.SetRect({-5, -5, 5, 5}, {});
    EXPECT_FALSE(lonely.ClampToScreen({}));
    EXPECT_EQ(lonely.GetRect(), (CRect{-5, -5, 5, 5}));
}

TEST_F(CtrlBaseOnScreen, MessagesAndKeysGoToTheScreen)
{
    // The event needs a script, as the runs recorded by the screen are what shows that a message
    // arrived.
    m_screen.AddEvent("On Ctrl Message", "", "script");
    CTestCtrl control(kCtrlButton, 121);
    CCtrlEventMessage message(121, kCtrlMsgClicked);
    control.SendCtrlMessage(&message); // no screen yet
    control.OnTabKey(false, nullptr);
    EXPECT_TRUE(m_screen.m_aRuns.empty());

    control.Create(&m_host, &m_screen, {}, {});
    control.SendCtrlMessage(&message);
    // One run for two sends: the message sent before Create was dropped, not held back for later.
    EXPECT_EQ(m_screen.m_aRuns.size(), 1u);
    control.OnTabKey(true, &m_window); // no layout yet: no parent window
    m_screen.Layout(&m_host, true, {0, 0, 10, 10}, 0);
    control.OnTabKey(true, &m_window);
    control.OnArrowKey(0x26, &m_window);
    // Just the two keys sent after the layout arrive; the earlier ones are lost without an error.
    // The flag true stands for shift, and key code 0x26 is 38 in decimal.
    EXPECT_EQ(m_host.m_aKeys, (std::vector<std::string>{"shift-tab from", "arrow 38"}));
}
