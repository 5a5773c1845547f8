/*
 * Checks a screen that offers up to six elements, each shown as a button with a label beside it:
 * the list of elements in use, its byte and XML forms, the texts kept for it and the layout of its
 * rows. An element number n from 0 to 5 ties the parts together: its button has control ID 121 +
 * n, its label 211 + n, and its message ids end in n + 1 as two digits. The order of the slots,
 * not the element number, decides the order of rows and tabs. Most tests put elements in use
 * first, then set texts and sizes, and only then lay out or store, because control texts and
 * rectangles are filled in by the layout.
 */
#include "screens/vyx_screen_buttons.h"

#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_static_text.h"

#include "element_screen_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ButtonsScreenTest : public CElementScreenTest {
protected:
    ButtonsScreenTest()
    {
        m_Screen.SetDocument(&m_Document);
        // The default table supplies texts such as "Button 01" for the message ids. Tests that
        // expect a default caption without setting one, for instance after RemoveButton or
        // AddStringIDs, depend on it.
        AddDefaultTable(m_Screen);
    }

    CVYXCtrlButton& Button(int32_t element)
    {
        // Element 0 maps to control 121 and element 5 to 126. The cast also checks that the
        // control found under that ID is a button and not a text.
        auto* button = dynamic_cast<CVYXCtrlButton*>(m_Screen.FindControlByID(121 + element));
        EXPECT_NE(button, nullptr);
        return *button;
    }
    CVYXCtrlStaticText& Static(int32_t nID)
    {
        auto* text = dynamic_cast<CVYXCtrlStaticText*>(m_Screen.FindControlByID(nID));
        EXPECT_NE(text, nullptr);
        return *text;
    }
    CVYXCtrlStaticText& Label(int32_t element) { return Static(211 + element); }

    // Puts the elements in use with their rows shown, as the designer does.
    void UseElements(std::vector<int32_t> elements)
    {
        for (int32_t element : elements) {
            // ASSERT_TRUE needs a function returning void, which is why this helper returns
            // nothing. A refused element ends the helper, not the test that called it.
            ASSERT_TRUE(m_Screen.AddButton(element));
            // AddButton only enters the element in the list; Reset leaves the row's controls
            // hidden, so both are shown here by hand.
            Button(element).SetVisible(true);
            Label(element).SetVisible(true);
        }
    }

    CVYXScreenButtons m_Screen;
};

std::vector<int32_t> Slots(const CVYXScreenButtons& screen)
{
    std::vector<int32_t> slots;
    // Reads every slot, not just the first GetCount() ones, so that comparisons also cover the
    // kEmpty slots at the end.
    for (int32_t k = 0; k < screen.GetElements().GetSlotCount(); ++k)
        slots.push_back(screen.GetElements().GetSlot(k));
    return slots;
}

} // namespace

TEST_F(ButtonsScreenTest, ResetMakesTheFixedControlsWithRowsHidden)
{
    CVYXScreenButtons screen;
    screen.SetDocument(&m_Document);
    EXPECT_EQ(screen.m_nType, 165);
    EXPECT_EQ(screen.GetScreenTypeName(), "Buttons");
    EXPECT_EQ(screen.m_nHeight, 30);
    EXPECT_EQ(screen.m_nWidth, 60);
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    // Six slots exist from the start and hold kEmpty, so an empty list differs from one holding
    // element 0.
    EXPECT_EQ(Slots(screen), std::vector<int32_t>(6, kEmpty));

    struct Expected {
        int32_t nID;
        int32_t nType;
        int32_t nTabOrder;
        // Stands for three expectations at once: a shown control is visible and enabled and has no
        // mnemonic, while a hidden one is neither visible nor enabled and, if it is a text, keeps
        // its mnemonic.
        bool bShown;
        const char* text;
    };
    // Buttons and labels alternate, so element n has tab orders 2n + 1 and 2n + 2: element 2 gets
    // 5 and 6. The bottom text follows with 13. The texts are still bare message ids, as no layout
    // has replaced them.
    const Expected controls[] = {
        {203, kCtrlStaticText, 0, true, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"},
        {121, kCtrlButton, 1, false, "IDS_CTRL_BUTTON_01"},
        {211, kCtrlStaticText, 2, false, "IDS_CTRL_STATICTEXT_LABEL_01"},
        {122, kCtrlButton, 3, false, "IDS_CTRL_BUTTON_02"},
        {212, kCtrlStaticText, 4, false, "IDS_CTRL_STATICTEXT_LABEL_02"},
        {123, kCtrlButton, 5, false, "IDS_CTRL_BUTTON_03"},
        {213, kCtrlStaticText, 6, false, "IDS_CTRL_STATICTEXT_LABEL_03"},
        {124, kCtrlButton, 7, false, "IDS_CTRL_BUTTON_04"},
        {214, kCtrlStaticText, 8, false, "IDS_CTRL_STATICTEXT_LABEL_04"},
        {125, kCtrlButton, 9, false, "IDS_CTRL_BUTTON_05"},
        {215, kCtrlStaticText, 10, false, "IDS_CTRL_STATICTEXT_LABEL_05"},
        {126, kCtrlButton, 11, false, "IDS_CTRL_BUTTON_06"},
        {216, kCtrlStaticText, 12, false, "IDS_CTRL_STATICTEXT_LABEL_06"},
        {204, kCtrlStaticText, 13, true, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS"},
    };
    // The four navigation buttons come first.
    const CControlList& list = screen.GetControls();
    // Has to stop the test on a mismatch, since the loop below indexes the list by position.
    ASSERT_EQ(list.size(), 4 + std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Expected& e = controls[i];
        SCOPED_TRACE(e.nID);
        CVYXCtrlBase& control = *list[4 + i];
        EXPECT_EQ(control.GetID(), e.nID);
        EXPECT_EQ(control.GetType(), e.nType);
        EXPECT_EQ(control.GetTabOrder(), e.nTabOrder);
        EXPECT_EQ(control.IsVisible(), e.bShown);
        EXPECT_EQ(control.IsEnabled(), e.bShown);
        if (auto* button = dynamic_cast<CVYXCtrlButton*>(&control)) {
            EXPECT_EQ(button->GetText(), e.text);
            EXPECT_FALSE(button->m_bFTButton);
        }
        if (auto* text = dynamic_cast<CVYXCtrlStaticText*>(&control)) {
            EXPECT_EQ(text->GetText(), e.text);
            EXPECT_FALSE(text->m_bIsHeading);
            // The instruction texts have no mnemonic; the labels keep theirs.
            EXPECT_EQ(text->HasMnemonic(), !e.bShown);
        }
    }
}

TEST_F(ButtonsScreenTest, EntriesCarryTheMessageIdsOfTheirElement)
{
    for (int32_t element = 0; element < 6; ++element) {
        SCOPED_TRACE(element);
        const CButtonTextInfo* entry = m_Screen.GetEntry(element);
        ASSERT_NE(entry, nullptr);
        // Message ids count from 1 and element numbers from 0, so element 0 owns
        // IDS_CTRL_BUTTON_01.
        EXPECT_EQ(entry->m_strButtonText,
                  CElementScreenParts::FormatID("IDS_CTRL_BUTTON_%.2d", element + 1));
        EXPECT_EQ(entry->m_strStaticText,
                  CElementScreenParts::FormatID("IDS_CTRL_STATICTEXT_LABEL_%.2d", element + 1));
        EXPECT_TRUE(entry->m_bEnabled);
        EXPECT_TRUE(entry->m_bVisible);
    }
    // There are more entries than elements: index 6 still gives an entry, with empty text, while
    // 32 and -1 are out of range and give null.
    EXPECT_EQ(m_Screen.GetEntry(6)->m_strButtonText, "");
    EXPECT_EQ(m_Screen.GetEntry(32), nullptr);
    EXPECT_EQ(m_Screen.GetEntry(-1), nullptr);
}

TEST_F(ButtonsScreenTest, DefaultTextsFollowTheNavigationTexts)
{
    CMessageList messages;
    m_Screen.AddDefaultTexts(messages);
    // Seven navigation texts, two instruction texts, then a caption and a label text for each of
    // the six elements, 21 in all. The kind's own texts therefore begin at index 7.
    ASSERT_EQ(messages.size(), 7u + 2u + 12u);
    EXPECT_EQ(messages[3].m_strID, "IDS_CTRL_BUTTON_NEXT");
    const std::pair<const char*, const char*> expected[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", ""},
        {"IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},
        {"IDS_CTRL_BUTTON_01", "Button 01"},
        {"IDS_CTRL_STATICTEXT_LABEL_01",
         "Use this text to describe what happens when you click on button 01."},
        {"IDS_CTRL_BUTTON_02", "Button 02"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, expected[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, expected[i].second);
    }
    EXPECT_EQ(messages.back().m_strID, "IDS_CTRL_STATICTEXT_LABEL_06");
}

TEST_F(ButtonsScreenTest, TheListKeepsSixElementsAndClosesUpOnRemoval)
{
    for (int32_t element : {0, 1, 2, 3, 4, 5})
        EXPECT_TRUE(m_Screen.AddButton(element));
    // With all six slots taken a further element is refused and the count stays at 6.
    EXPECT_FALSE(m_Screen.AddButton(6));
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 6);

    m_Screen.RemoveButton(2);
    // Removal moves the later elements one slot forward and keeps their order; the freed slot at
    // the end becomes kEmpty.
    EXPECT_EQ(Slots(m_Screen), (std::vector<int32_t>{0, 1, 3, 4, 5, kEmpty}));
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 5);
    EXPECT_FALSE(m_Screen.IsElementInUse(2));
    EXPECT_TRUE(m_Screen.IsElementInUse(5));
    // The removed element's button is shown again with its caption; its label is left alone.
    EXPECT_EQ(Button(2).GetText(), "Button 03");
    EXPECT_TRUE(Button(2).IsVisible());
    EXPECT_TRUE(Button(2).IsEnabled());
    EXPECT_FALSE(Label(2).IsVisible());

    // Removing an element that is no longer in the list changes nothing; in particular the count
    // must not drop again.
    m_Screen.RemoveButton(2);
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 5);
    // Element numbers are written in slot order, so Button2 now holds 3. Only the counted slots
    // appear; there is no Button5.
    EXPECT_EQ(KindXml(m_Screen),
              "<Screen>\r\n<NumButtons>5</NumButtons>\r\n<Button0>0</Button0>\r\n"
              "<Button1>1</Button1>\r\n<Button2>3</Button2>\r\n<Button3>4</Button3>\r\n"
              "<Button4>5</Button4>\r\n<Height>30</Height>\r\n<Width>60</Width>\r\n"
              "</Screen>\r\n");

    m_Screen.ClearButtons();
    EXPECT_EQ(Slots(m_Screen), std::vector<int32_t>(6, kEmpty));
    // The count is held apart from the slots: clearing empties all six slots but leaves the count
    // at 5. Code that needs to know whether a slot is taken has to look at the slot.
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 5);
}

TEST_F(ButtonsScreenTest, KindBinaryForm)
{
    UseElements({1, 0});
    m_Screen.m_nHeight = 24;
    m_Screen.m_nWidth = 300;
    // Each value is a 32-bit integer with the low byte first: 300 is 0x12c and becomes 2c010000.
    // Only as many slots are written as the count says, so the four empty ones leave no trace and
    // the size of this form varies.
    EXPECT_EQ(BytesToHex(KindBytes(m_Screen)), "01000000"   // version
                                               "02000000"   // NumButtons
                                               "01000000"   // slot 0
                                               "00000000"   // slot 1
                                               "18000000"   // Height
                                               "2c010000"); // Width
}

TEST_F(ButtonsScreenTest, BinaryFormReadsBackByteForByte)
{
    // An order that is not ascending shows that slots are stored as they stand and not sorted.
    UseElements({2, 0, 1});
    m_Screen.m_nHeight = 41;
    m_Screen.m_strName = "Choices";
    const std::string bytes = StoreBytes(m_Screen);

    CVYXScreenButtons read;
    read.SetDocument(&m_Document);
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(Slots(read), (std::vector<int32_t>{2, 0, 1, kEmpty, kEmpty, kEmpty}));
    EXPECT_EQ(read.m_nHeight, 41);
    // Storing the loaded screen again compares everything the format holds, including the name,
    // without a check for each field.
    EXPECT_EQ(StoreBytes(read), bytes);
}

TEST_F(ButtonsScreenTest, AStoredCountAboveSixIsClampedAndTheRestStillReads)
{
    std::string bytes = StoreBytes(m_Screen);
    const std::string kind = KindBytes(m_Screen);
    // The kind's bytes come last in the stored screen. Cutting them off keeps the common part
    // valid, so a handmade kind part can take their place.
    bytes.resize(bytes.size() - kind.size());
    // The count says 8 and eight element numbers follow, then Height 0x1e = 30 and Width 0x3c =
    // 60. The two surplus numbers, 7 and 6, must be read and dropped; if reading stopped after
    // six, Height would come out as 7 and Width as 6.
    bytes += HexToBytes("01000000 08000000 05000000 04000000 03000000 02000000 01000000 00000000"
                        "07000000 06000000 1e000000 3c000000");
    CVYXScreenButtons read;
    read.SetDocument(&m_Document);
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(read.GetElements().GetCount(), 6);
    EXPECT_EQ(Slots(read), (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(read.m_nHeight, 30);
    EXPECT_EQ(read.m_nWidth, 60);
}

TEST_F(ButtonsScreenTest, KindXmlReading)
{
    // Width stands before the count to show that the order of elements does not matter. The count
    // 9 is cut to 6, and Button6 is ignored because the last slot is 5.
    LoadKindXml(m_Screen, "<Width>80</Width><NumButtons>9</NumButtons><Button0>3</Button0>"
                          "<Button1>1</Button1><Button6>0</Button6><Height>22</Height>");
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 6);
    // The count of 6 comes from the stored number, not from the slots filled: only two were given,
    // and the rest stay kEmpty.
    EXPECT_EQ(Slots(m_Screen), (std::vector<int32_t>{3, 1, kEmpty, kEmpty, kEmpty, kEmpty}));
    EXPECT_EQ(m_Screen.m_nHeight, 22);
    EXPECT_EQ(m_Screen.m_nWidth, 80);

    CVYXScreenButtons untouched;
    untouched.SetDocument(&m_Document);
    // Values missing from the XML keep what Reset gave them, here 30 by 60 and no elements.
    LoadKindXml(untouched, "");
    EXPECT_EQ(untouched.m_nHeight, 30);
    EXPECT_EQ(untouched.m_nWidth, 60);
    EXPECT_EQ(untouched.GetElements().GetCount(), 0);
}

TEST_F(ButtonsScreenTest, XmlReadsBackByteForByteWithTheTablesOfElementsInUse)
{
    UseElements({1, 0});
    m_Screen.m_nWidth = 120;
    m_Screen.m_strName = "Choices";
    SetText(m_Screen, "IDS_CTRL_BUTTON_02", "&Repair");
    const std::string xml = ScreenXml(m_Screen);
    // Only the ids of the elements in use are stored; the screen in memory keeps them all.
    EXPECT_NE(xml.find("<Width>120</Width>"), std::string::npos);
    EXPECT_NE(xml.find("IDS_CTRL_BUTTON_02"), std::string::npos);
    EXPECT_EQ(xml.find("IDS_CTRL_BUTTON_03"), std::string::npos);
    EXPECT_EQ(xml.find("IDS_CTRL_STATICTEXT_LABEL_06"), std::string::npos);
    // Storing must not alter the live screen, so a text left out of the XML can still be looked up
    // here.
    EXPECT_EQ(m_Screen.GetLanguageSelector().GetText("IDS_CTRL_BUTTON_06"), "Button 06");

    CVYXScreenButtons read;
    read.SetDocument(&m_Document);
    LoadScreenXml(read, xml);
    EXPECT_EQ(Slots(read), Slots(m_Screen));
    EXPECT_EQ(read.m_nWidth, 120);
    // Reading puts back the ids of the elements not in use, with their default texts.
    read.GetLanguageSelector().SelectLanguage(9, {});
    EXPECT_EQ(read.GetLanguageSelector().GetText("IDS_CTRL_BUTTON_06"), "Button 06");
    // The ids put back on reading are left out again on storing; otherwise the second XML would be
    // longer than the first.
    EXPECT_EQ(ScreenXml(read), xml);
}

TEST_F(ButtonsScreenTest, StringIdsOfElementsNotInUseArePrunedAndPutBack)
{
    UseElements({4});
    SetText(m_Screen, "IDS_CTRL_BUTTON_05", "Kept");
    m_Screen.PruneStringIDs();
    const CLanguageSelector& texts = m_Screen.GetLanguageSelector();
    // Looking up an id that has no text returns the id itself, which is how the test recognises a
    // pruned one.
    EXPECT_EQ(texts.GetText("IDS_CTRL_BUTTON_01"), "IDS_CTRL_BUTTON_01");
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_06"), "IDS_CTRL_STATICTEXT_LABEL_06");
    EXPECT_EQ(texts.GetText("IDS_CTRL_BUTTON_05"), "Kept");
    // The instruction texts are not the kind's to prune.
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), "");

    m_Screen.AddStringIDs();
    EXPECT_EQ(texts.GetText("IDS_CTRL_BUTTON_01"), "Button 01");
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_06"),
              "Use this text to describe what happens when you click on button 06.");
    // AddStringIDs fills in only what is missing. Element 4 was in use, so its edited caption
    // survived the pruning and is not replaced by the default.
    EXPECT_EQ(texts.GetText("IDS_CTRL_BUTTON_05"), "Kept");
}

TEST_F(ButtonsScreenTest, ButtonTextInfoForms)
{
    CButtonTextInfo info;
    info.m_nID = 3;
    info.m_strButtonText = "IDS_CTRL_BUTTON_04";
    info.m_strStaticText = "A<B";
    info.m_bEnabled = false;
    // A version and the ID come first as 32-bit integers. Each string has its length in front:
    // 0x12 = 18 characters for the message id and 3 for "A<B", which stays unescaped here. The two
    // flags follow as 32-bit integers, Enabled 0 and Visible 1.
    EXPECT_EQ(BytesToHex(StoreBytes(info)),
              "01000000" "03000000"
              "12" "4944535f4354524c5f425554544f4e5f3034"
              "03" "413c42"
              "00000000" "01000000");

    CXmlDocument doc;
    doc.AddElement("Entries");
    ASSERT_TRUE(info.SaveXML(doc));
    // Saving leaves the document positioned on the new element. The LoadXML call below relies on
    // this, as it reads the current child element without searching for one.
    EXPECT_EQ(doc.GetChildElementName(), "ButtonText");
    const std::string xml = "<Entries>\r\n<ButtonText>\r\n<ID>3</ID>\r\n"
                            "<ButtonText>IDS_CTRL_BUTTON_04</ButtonText>\r\n"
                            "<StaticText>A&lt;B</StaticText>\r\n<Enabled>0</Enabled>\r\n"
                            "<Visible>1</Visible>\r\n</ButtonText>\r\n</Entries>\r\n";
    EXPECT_EQ(doc.GetDocumentText(), xml);

    CButtonTextInfo read;
    ASSERT_TRUE(read.LoadXML(doc));
    // Comparing the stored bytes covers all fields of the entry in one check.
    EXPECT_EQ(BytesToHex(StoreBytes(read)), BytesToHex(StoreBytes(info)));
    CButtonTextInfo fromBytes;
    ASSERT_TRUE(LoadBytes(fromBytes, StoreBytes(info)));
    EXPECT_EQ(fromBytes.m_strStaticText, "A<B");
    EXPECT_FALSE(fromBytes.m_bEnabled);
}

TEST_F(ButtonsScreenTest, ButtonTextInfoReadsOnlyItsOwnElement)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Entries><Other><ID>4</ID></Other>"
                                    "<ButtonText><Visible>0</Visible><ID>x</ID></ButtonText>"
                                    "</Entries>"));
    ASSERT_TRUE(doc.FindElement("Entries"));
    ASSERT_TRUE(doc.FindChildElement("Other"));
    CButtonTextInfo info;
    info.m_nID = 2;
    // With another element current, LoadXML still reports success but leaves the entry as it was,
    // so the 4 inside Other does not reach m_nID.
    EXPECT_TRUE(info.LoadXML(doc));
    EXPECT_EQ(info.m_nID, 2);
    ASSERT_TRUE(doc.FindChildElement("ButtonText"));
    EXPECT_TRUE(info.LoadXML(doc));
    // An ID that is not a number reads as 0 and replaces the earlier 2. Enabled is absent and
    // stays true.
    EXPECT_EQ(info.m_nID, 0);
    EXPECT_FALSE(info.m_bVisible);
    EXPECT_TRUE(info.m_bEnabled);
    // After reading its children, LoadXML returns to the element it started from, so a caller can
    // go on from there to the next one.
    EXPECT_EQ(doc.GetChildElementName(), "ButtonText");
}

// Layouts in the 497 x 362 host: control area (15, 79, 482, 296), 217 pixels high. Every text
// line is 11 pixels high and every character 5 pixels wide.
TEST_F(ButtonsScreenTest, LayoutGivesRowsTheirTextsAndTabOrder)
{
    UseElements({1, 0});
    SetText(m_Screen, "IDS_CTRL_BUTTON_02", "&Repair %ProductName%");
    m_Document.m_SessionVars.SetVar("%ProductName%", "Tool", 10);
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
    LayOut(m_Screen);
    // Session variables are replaced during layout, while the ampersand that marks the mnemonic
    // stays in the caption.
    EXPECT_EQ(Button(1).GetText(), "&Repair Tool");
    EXPECT_EQ(Label(0).GetText(),
              "Use this text to describe what happens when you click on button 01.");
    EXPECT_EQ(Static(203).GetText(), "Top");
    EXPECT_FALSE(Static(203).HasMnemonic());
    // Tab orders follow the slots: slot k gets 2k + 1 for its button and 2k + 2 for its label.
    // Element 1 is in slot 0 and so comes before element 0.
    EXPECT_EQ(Button(1).GetTabOrder(), 1);
    EXPECT_EQ(Label(1).GetTabOrder(), 2);
    EXPECT_EQ(Button(0).GetTabOrder(), 3);
    EXPECT_EQ(Label(0).GetTabOrder(), 4);
    // Rows not in use keep the tab order Reset gave them.
    EXPECT_EQ(Button(2).GetTabOrder(), 5);
    EXPECT_EQ(m_Screen.GetParentWindow(), &m_Host);
}

TEST_F(ButtonsScreenTest, LayoutOfRows)
{
    struct Case {
        const char* name;
        std::vector<int32_t> elements;
        int32_t nHeight;
        int32_t nWidth;
        const char* top;
        const char* label;
        const char* bottom;
        // Rectangles are left, top, right, bottom. The top text gives way first when rows need
        // room: ten lines want 110 pixels but get 98 (79 to 177), and in the crowded cases the
        // text ends with no height at all.
        CRect rcTop;
        // Rows lie 15 pixels apart when there is room and 5 when there is not. With Height 30 the
        // tops are 105 and 150 in the first case, and 187, 222 and 257 in the third.
        std::vector<CRect> buttons; // in list order
        // A label starts 5 pixels right of its button: 15 + 60 + 5 = 80. A shorter text is moved
        // down by half the difference in height, rounded up: 11 pixels beside a button of 30 give
        // 105 + 10 = 115, and 22 pixels give 187 + 4 = 191. A text at least as tall as the button
        // starts 1 pixel below its top.
        std::vector<CRect> labels;
        // Button and label are hidden together, yet both keep their computed rectangles, so these
        // are checked for hidden rows too. With Height 40 the fifth button runs from 264 to 304
        // and passes the area's end at 296; its label would have fitted but goes with it.
        std::vector<bool> shown;
        bool bBottomShown;
        // Compared only when the bottom text is shown; the other cases leave it empty. The text
        // normally sits at the foot, 296 - 11 = 285. When rows reach further down it starts after
        // them, as with 257 + 35 = 292.
        CRect rcBottom;
    };
    const char* kTenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    // The vectors of a case run in parallel: entry k of buttons, labels and shown belongs to
    // elements[k], so they need the same length.
    const Case cases[] = {
        {"a short label is centred on its button",
         {1, 0}, 30, 60, "Top", "Short", "Bottom",
         {15, 79, 482, 90},
         {{15, 105, 75, 135}, {15, 150, 75, 180}},
         {{80, 115, 482, 145}, {80, 160, 482, 190}},
         {true, true},
         true, {15, 285, 482, 296}},
        {"a label as tall as the button starts one border below its top",
         {0}, 30, 60, "Top", "a\r\nb\r\nc", "Bottom",
         {15, 79, 482, 90},
         {{15, 105, 75, 135}},
         {{80, 106, 482, 139}},
         {true},
         true, {15, 285, 482, 296}},
        {"the top text shrinks for the rows",
         {0, 1, 2}, 30, 60, kTenLines, "a\r\nb", "Bottom",
         {15, 79, 482, 177},
         {{15, 187, 75, 217}, {15, 222, 75, 252}, {15, 257, 75, 287}},
         {{80, 191, 482, 213}, {80, 226, 482, 248}, {80, 261, 482, 283}},
         {true, true, true},
         true, {15, 292, 482, 296}},
        {"the row height shrinks towards Height when the top text cannot make room",
         {0, 1, 2, 3, 4, 5}, 20, 60, "Top", "a\r\nb\r\nc", "Bottom",
         {15, 79, 482, 79},
         {{15, 84, 75, 104}, {15, 120, 75, 140}, {15, 156, 75, 176}, {15, 192, 75, 212},
          {15, 228, 75, 248}, {15, 264, 75, 284}},
         {{80, 85, 482, 115}, {80, 121, 482, 151}, {80, 157, 482, 187}, {80, 193, 482, 223},
          {80, 229, 482, 259}, {80, 265, 482, 295}},
         {true, true, true, true, true, true},
         true, {15, 300, 482, 296}},
        {"rows that still do not fit are hidden, and so is the bottom text",
         {0, 1, 2, 3, 4, 5}, 40, 60, "Top", "Short", "Bottom",
         {15, 79, 482, 79},
         {{15, 84, 75, 124}, {15, 129, 75, 169}, {15, 174, 75, 214}, {15, 219, 75, 259},
          {15, 264, 75, 304}, {15, 309, 75, 349}},
         {{80, 99, 482, 110}, {80, 144, 482, 155}, {80, 189, 482, 200}, {80, 234, 482, 245},
          {80, 279, 482, 290}, {80, 324, 482, 296}},
         {true, true, true, true, false, false},
         false, {}},
        {"Height and Width beyond the control area are cut to it",
         {0}, 500, 1000, "Top", "Short", "Bottom",
         {15, 79, 482, 79},
         {{15, 84, 482, 301}},
         {{487, 187, 482, 198}},
         {false},
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new screen, because a layout can hide rows and the elements in use
        // would carry over to the next case.
        CVYXScreenButtons screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        for (int32_t element : c.elements) {
            ASSERT_TRUE(screen.AddButton(element));
            screen.FindControlByID(121 + element)->SetVisible(true);
            screen.FindControlByID(211 + element)->SetVisible(true);
            SetText(screen,
                    CElementScreenParts::FormatID("IDS_CTRL_STATICTEXT_LABEL_%.2d", element + 1),
                    c.label);
        }
        screen.m_nHeight = c.nHeight;
        screen.m_nWidth = c.nWidth;
        SetText(screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        SetText(screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        LayOut(screen);
        EXPECT_EQ(screen.FindControlByID(203)->GetRect(), c.rcTop);
        for (size_t k = 0; k < c.elements.size(); ++k) {
            SCOPED_TRACE(k);
            const CVYXCtrlBase* button = screen.FindControlByID(121 + c.elements[k]);
            const CVYXCtrlBase* label = screen.FindControlByID(211 + c.elements[k]);
            EXPECT_EQ(button->GetRect(), c.buttons[k]);
            EXPECT_EQ(label->GetRect(), c.labels[k]);
            EXPECT_EQ(button->IsVisible(), c.shown[k]);
            EXPECT_EQ(label->IsVisible(), c.shown[k]);
        }
        const CVYXCtrlBase* bottom = screen.FindControlByID(204);
        EXPECT_EQ(bottom->IsVisible(), c.bBottomShown);
        if (c.bBottomShown) {
            EXPECT_EQ(bottom->GetRect(), c.rcBottom);
        }
    }
}

TEST_F(ButtonsScreenTest, WithoutRowsTheInstructionTextsTakeTheTopAndFootOfTheArea)
{
    struct Case {
        const char* bottom;
        CRect rcBottom;
    };
    const Case cases[] = {
        {"Bottom", {15, 285, 482, 296}},
        // A bottom text taller than the room below the top text starts 5 pixels below it.
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n"
         "16\r\n17\r\n18\r\n19\r\n20",
         {15, 95, 482, 296}},
    };
    for (const Case& c : cases) {
        // Both texts are set again for each case, as the screen is shared. The 20 lines need 220
        // pixels, more than the whole area of 217, so the second text starts at 90 + 5 = 95 and is
        // cut at 296.
        SetText(m_Screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
        SetText(m_Screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        LayOut(m_Screen);
        EXPECT_EQ(Static(203).GetRect(), (CRect{15, 79, 482, 90}));
        EXPECT_EQ(Static(204).GetRect(), c.rcBottom);
        EXPECT_TRUE(Static(204).IsVisible());
    }
}

TEST_F(ButtonsScreenTest, LayoutStopsEarlyWithoutAnInstructionText)
{
    UseElements({0});
    // Taking the control out of the list makes the lookup of ID 204 fail during layout.
    std::erase_if(m_Screen.GetControls(), [](const auto& control) {
        return control->GetID() == 204;
    });
    LayOut(m_Screen);
    EXPECT_EQ(Button(0).GetRect(), CRect{});
    // The caption is still the bare message id although the table has a text for it, so the layout
    // stopped before it reached the rows.
    EXPECT_EQ(Button(0).GetText(), "IDS_CTRL_BUTTON_01");
    // The navigation base has laid out its buttons.
    EXPECT_NE(m_Screen.FindControlByID(kCtrlIDNext)->GetRect(), CRect{});
}

TEST_F(ButtonsScreenTest, ARowWithoutItsLabelIsNotPlacedAndHidesTheBottomText)
{
    UseElements({0, 1});
    // Control 212 is the label of element 1, the second row.
    std::erase_if(m_Screen.GetControls(), [](const auto& control) {
        return control->GetID() == 212;
    });
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_LABEL_01", "Short");
    LayOut(m_Screen);
    // The top text is empty here and takes no height, so the first row starts 15 pixels below the
    // area's top: 79 + 15 = 94.
    EXPECT_EQ(Button(0).GetRect(), (CRect{15, 94, 75, 124}));
    // The caption is set before the missing label is noticed; only the placing is skipped.
    EXPECT_EQ(Button(1).GetText(), "Button 02");
    EXPECT_EQ(Button(1).GetRect(), CRect{});
    EXPECT_FALSE(Static(204).IsVisible());
}

TEST_F(ButtonsScreenTest, ElementNumbersOutsideTheKindAreIgnored)
{
    // -21 would name the Next button (121 - 21) and 40 an entry beyond the six used.
    LoadKindXml(m_Screen, "<NumButtons>3</NumButtons><Button0>-21</Button0><Button1>40</Button1>"
                          "<Button2>0</Button2>");
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_LABEL_01", "Short");
    LayOut(m_Screen);
    // Next keeps the tab order of the navigation base, so slot 0 was not taken as a row.
    EXPECT_EQ(m_Screen.FindControlByID(kCtrlIDNext)->GetTabOrder(), -10);
    // Ignored slots use up neither tab orders nor space. Element 0 is in slot 2 but is laid out as
    // the first row, with tab order 1 instead of 5 and its top at 94.
    EXPECT_EQ(Button(0).GetTabOrder(), 1);
    EXPECT_EQ(Button(0).GetRect(), (CRect{15, 94, 75, 124}));
}
