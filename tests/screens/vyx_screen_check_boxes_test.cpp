/*
 * Checks the check box screen from its list of controls through its stored forms to its pixel
 * layout. The fixture holds a screen with a document and default texts. Elements count from 0 and
 * reach their controls through Box, while string IDs count from 1, so element 7 owns
 * IDS_CTRL_CHECK_BOX_08. Being in the list of elements and being visible are separate states, and
 * UseElements sets both. Tests of loading build further screens, so that nothing set on the first
 * one can leak into the result. The last test saves one screen, prunes an identical second one,
 * and compares the markup and language tables of the two.
 */
#include "screens/vyx_screen_check_boxes.h"

#include "screens/language_text_transfer.h"
#include "screens/style_data.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_static_text.h"

#include "element_screen_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Maps an element to its control by ID: element 0 is control 1300 and element 31 is 1331. The cast
// also proves that the control found is a check box and not another kind with the same ID.
CVYXCtrlCheckBox& Box(CVYXScreenBase& screen, int32_t element)
{
    auto* box = dynamic_cast<CVYXCtrlCheckBox*>(screen.FindControlByID(1300 + element));
    EXPECT_NE(box, nullptr);
    return *box;
}

// Gives the element numbers in slot order, so a comparison checks the order of the list as well as
// its members.
std::vector<int32_t> InUse(const CVYXScreenCheckBoxes& screen)
{
    return screen.GetElements().InUse();
}

class CheckBoxesScreenTest : public CElementScreenTest {
protected:
    // The default language table is added after the document is set. With it, captions resolve to
    // texts such as "Option 01"; on a screen without a table they read as their string IDs.
    CheckBoxesScreenTest()
    {
        m_Screen.SetDocument(&m_Document);
        AddDefaultTable(m_Screen);
    }

    // Puts the elements 0 to n - 1 in use with their check boxes shown, as the designer does.
    static void UseElements(CVYXScreenCheckBoxes& screen, int32_t n)
    {
        for (int32_t element = 0; element < n; ++element) {
            // A failing ASSERT leaves this helper only, not the test that called it. AddCheckBox
            // does not stand in for SetVisible here: the controls start hidden after a reset, so
            // each one is shown explicitly.
            ASSERT_TRUE(screen.AddCheckBox(element));
            Box(screen, element).SetVisible(true);
        }
    }

    CVYXScreenCheckBoxes m_Screen;
};

} // namespace

TEST_F(CheckBoxesScreenTest, ResetMakesTheFixedControlsWithCheckBoxesHidden)
{
    // Uses its own screen without a default table, which is why the captions below are expected to
    // equal their string IDs.
    CVYXScreenCheckBoxes screen;
    screen.SetDocument(&m_Document);
    EXPECT_EQ(screen.m_nType, 150);
    EXPECT_EQ(screen.GetHelpTopic(), "CHECK_BOXES_SCREEN_PROPERTIES");
    EXPECT_EQ(screen.m_nCols, 4);
    EXPECT_EQ(screen.m_nDistribute, 1);
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    EXPECT_EQ(screen.GetElements().GetSlotCount(), 32);
    EXPECT_EQ(screen.GetElements().GetSlot(31), kEmpty);

    const CControlList& list = screen.GetControls();
    // Four controls come before the 34 of this kind: the top text at index 4, 32 check boxes at 5
    // to 36, and the bottom text last at 37.
    ASSERT_EQ(list.size(), 4u + 34u);
    auto* top = dynamic_cast<CVYXCtrlStaticText*>(list[4].get());
    auto* bottom = dynamic_cast<CVYXCtrlStaticText*>(list.back().get());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->GetID(), 203);
    EXPECT_EQ(top->GetTabOrder(), 0);
    EXPECT_EQ(bottom->GetID(), 204);
    // The tab order follows the list: 0 for the top text, 1 to 32 for the check boxes, 33 for the
    // bottom text. Later layouts count on from there.
    EXPECT_EQ(bottom->GetTabOrder(), 33);
    for (auto* text : {top, bottom}) {
        EXPECT_TRUE(text->IsVisible());
        EXPECT_TRUE(text->IsEnabled());
        EXPECT_FALSE(text->HasMnemonic());
        EXPECT_FALSE(text->m_bIsHeading);
    }
    for (int32_t n = 0; n < 32; ++n) {
        SCOPED_TRACE(n);
        // The index, ID and tab order run in step with n. For n = 31 that is index 36, ID 1331,
        // tab order 32 and the variable "check32".
        auto* box = dynamic_cast<CVYXCtrlCheckBox*>(list[5 + static_cast<size_t>(n)].get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetID(), 1300 + n);
        EXPECT_EQ(box->GetTabOrder(), 1 + n);
        EXPECT_FALSE(box->IsVisible());
        EXPECT_FALSE(box->IsEnabled());
        EXPECT_EQ(box->GetChecked(), 0);
        EXPECT_EQ(box->m_strVariable, CElementScreenParts::FormatID("check%.2d", n + 1));
        EXPECT_EQ(box->GetText(), CElementScreenParts::FormatID("IDS_CTRL_CHECK_BOX_%.2d", n + 1));
        EXPECT_EQ(screen.GetEntry(n)->m_strLocCaption, box->GetText());
    }
    // Entries exist for 0 to 31; one past the end gives null, not the last entry.
    EXPECT_EQ(screen.GetEntry(32), nullptr);
}

TEST_F(CheckBoxesScreenTest, ResetLeavesColumnsAndDistribution)
{
    // Both values differ from the defaults of 4 and 1, so a Reset that restored the defaults would
    // be noticed. The list of elements and the visibility, in contrast, do go back to their
    // initial state.
    m_Screen.m_nCols = 2;
    m_Screen.m_nDistribute = 0;
    UseElements(m_Screen, 3);
    m_Screen.Reset();
    EXPECT_EQ(m_Screen.m_nCols, 2);
    EXPECT_EQ(m_Screen.m_nDistribute, 0);
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 0);
    EXPECT_FALSE(Box(m_Screen, 0).IsVisible());
}

TEST_F(CheckBoxesScreenTest, DefaultTexts)
{
    CMessageList messages;
    m_Screen.AddDefaultTexts(messages);
    // Seven messages come before those of this kind, so the top text is at index 7, the bottom
    // text at 8 and the captions at 9 to 40.
    ASSERT_EQ(messages.size(), 7u + 2u + 32u);
    EXPECT_EQ(messages[7].m_strID, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS");
    EXPECT_EQ(messages[7].m_strText, "Please select from the following options: ");
    EXPECT_EQ(messages[8].m_strID, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS");
    EXPECT_EQ(messages[8].m_strText, "Note: You may select as many options as you want.\r\n");
    EXPECT_EQ(messages[9].m_strID, "IDS_CTRL_CHECK_BOX_01");
    EXPECT_EQ(messages[9].m_strText, "Option 01");
    EXPECT_EQ(messages.back().m_strID, "IDS_CTRL_CHECK_BOX_32");
    EXPECT_EQ(messages.back().m_strText, "Option 32");
}

TEST_F(CheckBoxesScreenTest, TheListKeepsThirtyTwoElementsAndClosesUpOnRemoval)
{
    UseElements(m_Screen, 32);
    // The list is full at this point, and 32 is also one beyond the last element number, so the
    // call must be refused.
    EXPECT_FALSE(m_Screen.AddCheckBox(32));
    // Hides and disables the box first, so that the checks after the removal show that
    // RemoveCheckBox itself turns both states on again.
    Box(m_Screen, 7).SetVisible(false);
    Box(m_Screen, 7).SetEnabled(false);
    m_Screen.RemoveCheckBox(7);
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 31);
    // The slots after the removed one move down by one: slot 7 now holds 8, slot 30 holds 31, and
    // the freed slot 31 at the end becomes empty.
    EXPECT_EQ(m_Screen.GetElements().GetSlot(7), 8);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(30), 31);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(31), kEmpty);
    EXPECT_FALSE(m_Screen.IsElementInUse(7));
    EXPECT_EQ(Box(m_Screen, 7).GetText(), "Option 08");
    EXPECT_TRUE(Box(m_Screen, 7).IsVisible());
    EXPECT_TRUE(Box(m_Screen, 7).IsEnabled());

    // Clearing empties the slots but leaves the count at 31, so after this call the count does not
    // tell how many elements are in use.
    m_Screen.ClearCheckBoxes();
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 31);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(0), kEmpty);
}

TEST_F(CheckBoxesScreenTest, KindForms)
{
    // Adds two elements that are not neighbours, so that slot numbers and element numbers differ
    // in the output.
    ASSERT_TRUE(m_Screen.AddCheckBox(5));
    ASSERT_TRUE(m_Screen.AddCheckBox(31));
    m_Screen.m_nCols = 3;
    m_Screen.m_nDistribute = 0;
    // Each value takes four bytes, lowest byte first, so element 31 appears as 1f000000. Just the
    // two filled slots are written, not all 32.
    EXPECT_EQ(BytesToHex(KindBytes(m_Screen)), "01000000"   // version
                                               "02000000"   // NumCheckBoxes
                                               "05000000"   // slot 0
                                               "1f000000"   // slot 1
                                               "03000000"   // Cols
                                               "00000000"); // Distribute
    // The number in a tag name is the slot and the content is the element: Check0 holds 5 because
    // element 5 was added first. Unlike the byte form, this one carries no version.
    EXPECT_EQ(KindXml(m_Screen),
              "<Screen>\r\n<NumCheckBoxes>2</NumCheckBoxes>\r\n<Check0>5</Check0>\r\n"
              "<Check1>31</Check1>\r\n<Cols>3</Cols>\r\n<Distribute>0</Distribute>\r\n"
              "</Screen>\r\n");
}

TEST_F(CheckBoxesScreenTest, BothFormsReadBackByteForByte)
{
    UseElements(m_Screen, 3);
    // Leaves elements 1 and 2 in slots 0 and 1, so a reader that took slot numbers for element
    // numbers would fail the comparison.
    m_Screen.RemoveCheckBox(0);
    m_Screen.m_nCols = 2;
    m_Screen.m_strName = "Options";
    Box(m_Screen, 2).SetChecked(1);

    const std::string bytes = StoreBytes(m_Screen);
    CVYXScreenCheckBoxes fromBytes;
    fromBytes.SetDocument(&m_Document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(InUse(fromBytes), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(fromBytes.m_nCols, 2);
    EXPECT_EQ(Box(fromBytes, 2).GetChecked(), 1);
    // Storing the loaded screen again compares the whole record, including fields that have no
    // check of their own here.
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    const std::string xml = ScreenXml(m_Screen);
    // Element 0 is no longer in use, so its ID 01 must be missing from the whole text, while ID 03
    // of element 2 must be there.
    EXPECT_EQ(xml.find("IDS_CTRL_CHECK_BOX_01"), std::string::npos);
    EXPECT_NE(xml.find("IDS_CTRL_CHECK_BOX_03"), std::string::npos);
    CVYXScreenCheckBoxes fromXml;
    fromXml.SetDocument(&m_Document);
    LoadScreenXml(fromXml, xml);
    EXPECT_EQ(InUse(fromXml), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ScreenXml(fromXml), xml);
}

TEST_F(CheckBoxesScreenTest, StoredCountsAboveThirtyTwoAreClamped)
{
    // The count of 40 is cut to the 32 slots, and Cols after it must still be read.
    LoadKindXml(m_Screen, "<NumCheckBoxes>40</NumCheckBoxes><Check0>9</Check0><Cols>2</Cols>");
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 32);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(0), 9);
    EXPECT_EQ(m_Screen.m_nCols, 2);

    CVYXScreenCheckBoxes screen;
    screen.SetDocument(&m_Document);
    std::string bytes = StoreBytes(screen);
    // The bytes of this kind form the tail of a stored screen. Cutting them off leaves a valid
    // front part, to which a handmade tail can be added.
    bytes.resize(bytes.size() - KindBytes(screen).size());
    // Version 1 and a count of 0x21, which is 33 and so one more than there are slots.
    bytes += HexToBytes("01000000 21000000");
    // Writes 33 slot values with 7 in the last. The reader must consume that surplus value and
    // drop it; if it stopped after 32, the 7 would be taken for the number of columns and the 2
    // for the distribution.
    for (int32_t element = 0; element < 33; ++element)
        bytes += HexToBytes(element == 32 ? "07000000" : "00000000");
    bytes += HexToBytes("02000000 00000000");
    ASSERT_TRUE(LoadBytes(screen, bytes));
    EXPECT_EQ(screen.GetElements().GetCount(), 32);
    EXPECT_EQ(screen.m_nCols, 2);
    EXPECT_EQ(screen.m_nDistribute, 0);
}

TEST_F(CheckBoxesScreenTest, StringIdsOfElementsNotInUseArePrunedAndPutBack)
{
    // Element 1 owns the IDs ending in 02, so that caption must survive the pruning.
    ASSERT_TRUE(m_Screen.AddCheckBox(1));
    m_Screen.PruneStringIDs();
    // Holds a reference, so the checks below see the tables as they are after each call. A text
    // that is missing comes back as the ID that was asked for, which is how the pruned captions
    // are recognised.
    const CLanguageSelector& texts = m_Screen.GetLanguageSelector();
    EXPECT_EQ(texts.GetText("IDS_CTRL_CHECK_BOX_01"), "IDS_CTRL_CHECK_BOX_01");
    EXPECT_EQ(texts.GetText("IDS_CTRL_CHECK_BOX_02"), "Option 02");
    EXPECT_EQ(texts.GetText("IDS_CTRL_CHECK_BOX_32"), "IDS_CTRL_CHECK_BOX_32");
    m_Screen.AddStringIDs();
    EXPECT_EQ(texts.GetText("IDS_CTRL_CHECK_BOX_32"), "Option 32");
}

TEST_F(CheckBoxesScreenTest, CheckBoxInfoForms)
{
    // Visible and checked are set here, while enabled keeps its default, which the expected XML
    // shows as 1.
    CCheckBoxInfo info;
    info.m_nID = 31;
    info.m_strLocCaption = "IDS_CTRL_CHECK_BOX_32";
    info.m_strVariable = "%Extra%";
    info.m_bVisible = false;
    info.m_bChecked = true;
    // A version and the ID come first, then two strings with a length byte in front (0x15 is 21
    // characters, 07 is 7), then three flags of four bytes each. The middle flag is the visible
    // state, stored as 0.
    EXPECT_EQ(BytesToHex(StoreBytes(info)),
              "01000000" "1f000000"
              "15" "4944535f4354524c5f434845434b5f424f585f3332"
              "07" "25457874726125"
              "01000000" "00000000" "01000000");

    CXmlDocument doc;
    doc.AddElement("Entries");
    ASSERT_TRUE(info.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Entries>\r\n<CheckBox>\r\n<ID>31</ID>\r\n"
              "<LocCaption>IDS_CTRL_CHECK_BOX_32</LocCaption>\r\n<Variable>%Extra%</Variable>\r\n"
              "<Enabled>1</Enabled>\r\n<Visible>0</Visible>\r\n<Checked>1</Checked>\r\n"
              "</CheckBox>\r\n</Entries>\r\n");
    // Reads from the document just written, without moving its position in between.
    CCheckBoxInfo fromXml;
    ASSERT_TRUE(fromXml.LoadXML(doc));
    EXPECT_EQ(StoreBytes(fromXml), StoreBytes(info));
    CCheckBoxInfo fromBytes;
    ASSERT_TRUE(LoadBytes(fromBytes, StoreBytes(info)));
    EXPECT_EQ(StoreBytes(fromBytes), StoreBytes(info));

    // Only a "CheckBox" child is read.
    ASSERT_TRUE(doc.SetDocumentText("<Entries><ButtonText><ID>4</ID></ButtonText></Entries>"));
    ASSERT_TRUE(doc.FindElement("Entries"));
    ASSERT_TRUE(doc.FindChildElement());
    // The load reports success although the child has another name, and leaves the object as it
    // was: the ID stays 31 and does not become 4.
    EXPECT_TRUE(fromXml.LoadXML(doc));
    EXPECT_EQ(fromXml.m_nID, 31);
}

TEST_F(CheckBoxesScreenTest, RowsHeight)
{
    // With no element in use there are no rows, so the height is 0 even for a working host.
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 0);
    UseElements(m_Screen, 5);
    m_Screen.m_nCols = 2;
    // Three rows of an 11-pixel line plus 7.
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 54);
    // From here on one condition at a time is broken and then restored, so each 0 has a single
    // cause: no host, a host that is not live, no columns, and last a missing control.
    EXPECT_EQ(m_Screen.GetRowsHeight(nullptr), 0);
    m_Host.m_bLive = false;
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 0);
    m_Host.m_bLive = true;
    m_Screen.m_nCols = 0;
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 0);
    m_Screen.m_nCols = 2;
    // Control 1300 belongs to element 0, the first one in the list. Without it the result is 0,
    // although four other boxes remain.
    std::erase_if(m_Screen.GetControls(),
                  [](const auto& control) { return control->GetID() == 1300; });
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 0);
}

TEST_F(CheckBoxesScreenTest, EachLayoutHandsOutNewTabOrderValues)
{
    // Element 3 is added before element 0 to show that tab order follows the list and not the
    // element number.
    ASSERT_TRUE(m_Screen.AddCheckBox(3));
    ASSERT_TRUE(m_Screen.AddCheckBox(0));
    SetText(m_Screen, "IDS_CTRL_CHECK_BOX_04", "Desktop &icon");
    LayOut(m_Screen);
    EXPECT_EQ(Box(m_Screen, 3).GetText(), "Desktop &icon");
    // The reset used up 0 to 33, so the first layout starts at 34 and the second at 36. The
    // numbers are not handed out afresh from the start.
    EXPECT_EQ(Box(m_Screen, 3).GetTabOrder(), 34);
    EXPECT_EQ(Box(m_Screen, 0).GetTabOrder(), 35);
    LayOut(m_Screen);
    EXPECT_EQ(Box(m_Screen, 3).GetTabOrder(), 36);
    EXPECT_EQ(Box(m_Screen, 0).GetTabOrder(), 37);
    // Element 1 is not in use, so both layouts pass it by and it keeps the 1 + 1 from the reset.
    EXPECT_EQ(Box(m_Screen, 1).GetTabOrder(), 2);
}

// Layouts with every text line 11 pixels high and every character 5 pixels wide. The 497 x 362
// host has the control area (15, 79, 482, 296); the 497 x 262 one (15, 79, 482, 196).
TEST_F(CheckBoxesScreenTest, LayoutOfCheckBoxes)
{
    struct Case {
        const char* name;
        int32_t nHostHeight;
        int32_t nBoxes;
        int32_t nCols;
        int32_t nDistribute;
        int32_t nControlFontHeight; // 0: the default GUI font
        std::vector<CRect> boxes;   // of the first boxes
        std::vector<bool> shown;    // of every box in use
        bool bBottomShown;
        CRect rcBottom;
    };
    // The top line ends at 90 and boxes start 15 below it, at 105. Boxes are 13 high and 18 apart,
    // with 5 pixels between columns: (467 - 5) / 2 = 231 wide for two, (467 - 15) / 4 = 113 for
    // four. In the second case a fifth box in the first column would run from 177 to 190, past the
    // bottom text at 185, so it opens the next column. In the third the boxes start at 94, which
    // is 15 below the top of the area.
    const Case cases[] = {
        {"row by row, five boxes in two columns", 362, 5, 2, 1, 0,
         {{15, 105, 246, 118}, {251, 105, 482, 118}, {15, 123, 246, 136}, {251, 123, 482, 136},
          {15, 141, 246, 154}},
         {true, true, true, true, true},
         true, {15, 285, 482, 296}},
        {"column by column, down until the next box would pass the limit", 262, 5, 2, 0, 0,
         {{15, 105, 246, 118}, {15, 123, 246, 136}, {15, 141, 246, 154}, {15, 159, 246, 172},
          {251, 105, 482, 118}},
         {true, true, true, true, true},
         true, {15, 185, 482, 196}},
        {"rows that do not fit above the bottom text use the whole area", 262, 12, 1, 1, 0,
         {{15, 94, 482, 107}, {15, 112, 482, 125}, {15, 130, 482, 143}, {15, 148, 482, 161},
          {15, 166, 482, 179}, {15, 184, 482, 197}},
         {true, true, true, true, true, false, false, false, false, false, false, false},
         false, {}},
        {"more than four columns are four", 362, 5, 6, 1, 0,
         {{15, 105, 128, 118}, {133, 105, 246, 118}, {251, 105, 364, 118}, {369, 105, 482, 118},
          {15, 123, 128, 136}},
         {true, true, true, true, true},
         true, {15, 285, 482, 296}},
        {"a line below 10 pixels counts as 10: rows 17 pixels apart", 362, 3, 1, 1, -8,
         {{15, 105, 482, 117}, {15, 122, 482, 134}, {15, 139, 482, 151}},
         {true, true, true},
         true, {15, 285, 482, 296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new screen, because a layout changes the number of columns and the
        // visibility of controls.
        CVYXScreenCheckBoxes screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        // Turning custom fonts on affects the texts too, so their font is set to -11 to keep the
        // 11-pixel lines. The control font alone is then small, which gives boxes of 10 + 2 = 12
        // pixels and rows of 10 + 7 = 17.
        if (c.nControlFontHeight != 0) {
            screen.m_Style.m_bCustomFonts = true;
            screen.m_Style.m_aFonts[kStyleStaticTextFont].m_nHeight = -11;
            screen.m_Style.m_aFonts[kStyleControlFont].m_nHeight = c.nControlFontHeight;
        }
        UseElements(screen, c.nBoxes);
        screen.m_nCols = c.nCols;
        screen.m_nDistribute = c.nDistribute;
        SetText(screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
        SetText(screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", "Bottom");
        // The layout works from the client area of the host, so this must be set before LayOut.
        m_Host.m_rcClient = {0, 0, 497, c.nHostHeight};
        LayOut(screen);
        // Positions are checked for the boxes listed, which can be fewer than those in use: the
        // third case lists six of its twelve. The visibility loop below covers the rest.
        for (size_t k = 0; k < c.boxes.size(); ++k) {
            SCOPED_TRACE(k);
            CVYXCtrlCheckBox& box = Box(screen, static_cast<int32_t>(k));
            EXPECT_EQ(box.GetRect(), c.boxes[k]);
            // The width limit must equal the width of the column, so that a long caption is bound
            // to its own column.
            EXPECT_TRUE(box.IsWidthLimited());
            EXPECT_EQ(box.GetWidthLimit(), c.boxes[k].Width());
        }
        for (size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_EQ(Box(screen, static_cast<int32_t>(k)).IsVisible(), c.shown[k]) << k;
        const CVYXCtrlBase* bottom = screen.FindControlByID(204);
        EXPECT_EQ(bottom->IsVisible(), c.bBottomShown);
        // A hidden bottom text has no position worth checking; the case that hides it leaves its
        // rectangle empty.
        if (c.bBottomShown) {
            EXPECT_EQ(bottom->GetRect(), c.rcBottom);
        }
        EXPECT_LE(screen.m_nCols, 4);
    }
}

TEST_F(CheckBoxesScreenTest, ColumnsFromAFileAreKeptWithinOneToFour)
{
    LoadKindXml(m_Screen, "<NumCheckBoxes>2</NumCheckBoxes><Check0>0</Check0><Check1>1</Check1>"
                          "<Cols>6</Cols>");
    // Loading keeps the 6 as it stands. The limit is applied by the layout, which writes the
    // result back to m_nCols, so a later save stores 4.
    EXPECT_EQ(m_Screen.m_nCols, 6);
    LayOut(m_Screen);
    EXPECT_EQ(m_Screen.m_nCols, 4);
    EXPECT_NE(KindXml(m_Screen).find("<Cols>4</Cols>"), std::string::npos);

    m_Screen.m_nCols = 0;
    LayOut(m_Screen);
    EXPECT_EQ(m_Screen.m_nCols, 1);
    // With one column the second box also starts at the left edge and takes the full width; with
    // two columns it would start at 251.
    EXPECT_EQ(Box(m_Screen, 1).GetRect().left, 15);
    EXPECT_EQ(Box(m_Screen, 1).GetRect().right, 482);
}

TEST_F(CheckBoxesScreenTest, WithoutCheckBoxesTheTextsTakeTopAndFoot)
{
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", "Bottom");
    LayOut(m_Screen);
    // One line of 11 pixels at each end of the control area: 79 to 90 at the top and 285 to 296 at
    // the foot.
    EXPECT_EQ(m_Screen.FindControlByID(203)->GetRect(), (CRect{15, 79, 482, 90}));
    EXPECT_EQ(m_Screen.FindControlByID(204)->GetRect(), (CRect{15, 285, 482, 296}));
}

TEST_F(CheckBoxesScreenTest, LayoutStopsWithoutTheBottomTextButAfterTheTexts)
{
    UseElements(m_Screen, 1);
    // Takes out the bottom text, control 204, which the layout needs in order to place anything.
    std::erase_if(m_Screen.GetControls(),
                  [](const auto& control) { return control->GetID() == 204; });
    LayOut(m_Screen);
    // The caption is already resolved while the rectangle is still empty, which shows that texts
    // are set before positions are worked out.
    EXPECT_EQ(Box(m_Screen, 0).GetText(), "Option 01");
    EXPECT_EQ(Box(m_Screen, 0).GetRect(), CRect{});
}

namespace {

// Each table's messages as "id=text" in order.
std::vector<std::string> TableLines(const CVYXScreenBase& screen)
{
    std::vector<std::string> lines;
    for (const auto& table : screen.m_aLanguageFiles) {
        for (const auto& message : table->m_aMessages)
            lines.push_back(std::string(message.m_strID) + "=" + message.m_strText);
        // Ends each table with a separator, so a message that moved from one table to the next
        // would show up as a difference.
        lines.push_back("--");
    }
    return lines;
}

// The "Languages" a save of the screen writes, and the tables it leaves.
struct SSaved {
    std::string languages;
    std::vector<std::string> tables;
};

std::string CurrentMarkup(const CXmlDocument& doc)
{
    // Depends on the caller's last FindElement, which made the wanted element the current one.
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    return doc.GetElementMarkup(iCurrent);
}

SSaved SaveWithLanguages(CVYXScreenBase& screen)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.AddElement("Screens"));
    EXPECT_TRUE(screen.SaveXML(doc, true));
    EXPECT_TRUE(doc.FindElement("/Screens/Screen/Languages"));
    // The tables are read after the save, so they show what the save left behind and not what it
    // started from.
    return {CurrentMarkup(doc), TableLines(screen)};
}

// What pruning, writing the tables and adding back gives.
SSaved PruneWriteAndAddBack(CVYXScreenBase& screen)
{
    // The order matters: pruning must come before the tables are written, so that unused texts
    // stay out of the markup, and adding back must come before TableLines reads the final state.
    screen.PruneStringIDs();
    CXmlDocument doc;
    EXPECT_TRUE(doc.AddElement("Screen"));
    CLanguageTextTransfer::SaveLanguages(doc, screen.m_aLanguageFiles);
    EXPECT_TRUE(doc.FindElement("/Screen/Languages"));
    screen.AddStringIDs();
    return {CurrentMarkup(doc), TableLines(screen)};
}

} // namespace

// A save writes only the ids of check boxes in use and leaves the tables as pruning and adding
// back leave them; where that changes nothing, no message is deleted or made.
TEST_F(CheckBoxesScreenTest, SaveLeavesUnusedTextsOutAndTheTablesAsAddingBackLeavesThem)
{
    // Elements 0 to 2 start in use. The variants are no change, an edited text of the unused
    // element 6, an edited text whose box is then removed, and a second language with a single
    // message for the unused element 8.
    enum Edit { kNone, kUnusedTextChanged, kBoxRemoved, kSecondTable };
    for (Edit edit : {kNone, kUnusedTextChanged, kBoxRemoved, kSecondTable}) {
        SCOPED_TRACE(edit);
        // Both screens get the same edits. The first goes through a real save and the second
        // through the separate steps, which supply the expected result.
        CVYXScreenCheckBoxes screens[2];
        for (CVYXScreenCheckBoxes& screen : screens) {
            AddDefaultTable(screen);
            UseElements(screen, 3);
            screen.AddStringIDs(); // as an open leaves the tables
            if (edit == kUnusedTextChanged)
                SetText(screen, "IDS_CTRL_CHECK_BOX_07", "Mine");
            if (edit == kBoxRemoved) {
                SetText(screen, "IDS_CTRL_CHECK_BOX_02", "Kept?");
                screen.RemoveCheckBox(1);
            }
            if (edit == kSecondTable) {
                auto table = std::make_unique<CVYXLanguageFile>();
                table->m_Language.m_nPrimary = 7;
                table->m_aMessages.emplace_back("IDS_CTRL_CHECK_BOX_09", "Neun");
                screen.m_aLanguageFiles.push_back(std::move(table));
            }
        }
        // Remembers the addresses of the messages, not their texts, so that a message deleted and
        // made again with the same content would still be noticed.
        std::vector<const CVYXMessageID*> before;
        for (const auto& message : screens[0].m_aLanguageFiles[0]->m_aMessages)
            before.push_back(&message);
        const SSaved saved = SaveWithLanguages(screens[0]);
        const SSaved expected = PruneWriteAndAddBack(screens[1]);
        EXPECT_EQ(saved.languages, expected.languages);
        EXPECT_EQ(saved.tables, expected.tables);
        // Element 3 is in use in none of the variants, so its ID 04 must be missing from the
        // markup each time.
        EXPECT_EQ(saved.languages.find("IDS_CTRL_CHECK_BOX_04"), std::string::npos);
        if (edit == kNone) {
            std::vector<const CVYXMessageID*> after;
            for (const auto& message : screens[0].m_aLanguageFiles[0]->m_aMessages)
                after.push_back(&message);
            // Equal addresses in the same order mean that the save neither removed, added nor
            // moved a message in the first table.
            EXPECT_EQ(after, before);
        }
    }
}
