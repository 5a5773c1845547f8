/*
 * Checks the screen that offers up to 32 radio buttons, with an instruction text above and below
 * them. The screen keeps a list whose slots hold element numbers, while clicks, the variable and
 * the default selection use control IDs, which are 604 higher. A click in the range changes the
 * default selection, and the next layout turns that into the checked button. Layout also takes the
 * texts from the language table, numbers the tab orders by list position and spreads the buttons
 * over one to four columns. The reader that connects a button to its screen's variable is static,
 * so a fixture installs and clears it.
 */
#include "screens/vyx_screen_radio_buttons.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "screen_kind_test_support.h"

#include "screens/ctrl_event_message.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Elements count from 0 and control IDs from 604, so element 9 is control 613 and element 31 is
// control 635.
CVYXCtrlRadioButton& Radio(CVYXScreenBase& screen, int32_t e)
{
    return Control<CVYXCtrlRadioButton>(screen, 604 + e);
}

std::string Variable(CFakeDocument& document, const char* name)
{
    // Tells a variable that was never set from one that is set to an empty text.
    const CSessionVar* var = document.m_SessionVars.Find(name);
    return var ? var->m_strValue : "(none)";
}

// Installs the screen's variable reader for one test and removes it afterwards.
class RadioScreenTest : public ::testing::Test {
protected:
    RadioScreenTest() { CVYXScreenRadioButtons::InstallVariableReader(); }
    // The reader belongs to the control class, not to one screen, so without this it would outlast
    // the test and act on the radio buttons of later ones.
    ~RadioScreenTest() override { CVYXCtrlRadioButton::SetScreenVariableReader({}); }

    CFakeDocument m_Document;
    CFakeTextMeasurer m_Measurer;
    CFakeScreenHost m_Host;
};

} // namespace

TEST(RadioButtonsScreen, ResetMakesOneGroupOfRadioButtons)
{
    CFakeDocument document;
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 135);
    EXPECT_EQ(screen.GetScreenTypeName(), "Radio Buttons");
    EXPECT_EQ(screen.m_nCols, 4);
    EXPECT_EQ(screen.m_nDistribute, 1);
    // -99 stands for no selection; the list uses the same number for a slot without an element.
    EXPECT_EQ(screen.m_nDefaultSelection, -99);
    EXPECT_EQ(screen.m_strVariable, "%RadioSelection%");
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    EXPECT_EQ(screen.GetElements().GetSlot(31), -99);
    // The base brings four controls; the two texts and 32 buttons make the other 34.
    ASSERT_EQ(screen.GetControls().size(), 4u + 34);

    const auto& top = Control<CVYXCtrlStaticText>(screen, 203);
    EXPECT_EQ(top.GetTabOrder(), 0);
    EXPECT_TRUE(top.IsVisible() && top.IsEnabled());
    EXPECT_FALSE(top.HasMnemonic() || top.m_bIsHeading);
    const auto& bottom = Control<CVYXCtrlStaticText>(screen, 204);
    // One past the last button, whose tab order is 1 + 31 = 32.
    EXPECT_EQ(bottom.GetTabOrder(), 33);
    EXPECT_FALSE(bottom.HasMnemonic());
    for (int32_t e = 0; e < 32; ++e) {
        SCOPED_TRACE(e);
        const CVYXCtrlRadioButton& radio = Radio(screen, e);
        // A button's place in the control list depends on its element number alone, not on the
        // list of options in use.
        EXPECT_EQ(screen.GetControls()[5 + static_cast<size_t>(e)].get(), &radio);
        EXPECT_EQ(radio.GetTabOrder(), 1 + e);
        // All 32 buttons exist from the start, hidden and disabled, while the list of options is
        // still empty.
        EXPECT_FALSE(radio.IsVisible() || radio.IsEnabled());
        // Every button carries the ID range of the whole group, 604 to 635, including buttons not
        // in use.
        EXPECT_TRUE(radio.m_bGroup);
        EXPECT_EQ(radio.m_nStartID, 604);
        EXPECT_EQ(radio.m_nEndID, 635);
        EXPECT_EQ(const_cast<CVYXCtrlRadioButton&>(radio).GetChecked(), 0);
        // Before a layout a button holds its string ID rather than a readable text.
        EXPECT_EQ(screen.GetTextID(e), radio.GetText());
    }
    // String IDs count from 1, so element 9 has number 10.
    EXPECT_EQ(Radio(screen, 9).GetText(), "IDS_CTRL_RADIO_BUTTON_10");

    // Reset keeps the four settings.
    screen.m_nCols = 2;
    screen.m_strVariable = "%Pick%";
    screen.AddRadioButton(0);
    // The list is emptied, but the settings changed above stay. Adding an element first makes sure
    // that the count of 0 comes from this call.
    screen.Reset();
    EXPECT_EQ(screen.m_nCols, 2);
    EXPECT_EQ(screen.m_strVariable, "%Pick%");
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    EXPECT_EQ(CVYXScreenRadioButtons::CreateKind(EScreenMadeFor::New)->m_nType, 135);
}

TEST(RadioButtonsScreen, DefaultTextsAndStringIDs)
{
    CFakeDocument document;
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&document);
    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // Seven texts of the base, two instructions and 32 options, 41 in all. Element e has index 9 +
    // e, so index 40 is element 31 with "Option 32".
    ASSERT_EQ(messages.size(), 7u + 2 + 32);
    EXPECT_EQ(messages[7].m_strID, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS");
    EXPECT_EQ(messages[7].m_strText, "Please select one of the following options:");
    EXPECT_EQ(messages[8].m_strID, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS");
    EXPECT_EQ(messages[8].m_strText, "");
    EXPECT_EQ(messages[9].m_strID, "IDS_CTRL_RADIO_BUTTON_01");
    EXPECT_EQ(messages[9].m_strText, "Option 01");
    EXPECT_EQ(messages[40].m_strText, "Option 32");

    AddDefaultTable(screen);
    screen.AddRadioButton(4);
    screen.GetLanguageSelector().SetText("IDS_CTRL_RADIO_BUTTON_01", "Mine");
    // Pruning drops the texts of options outside the list, even an edited one: element 0 loses
    // "Mine", while element 4 keeps its text with number 05.
    screen.PruneStringIDs();
    const CVYXLanguageFile& table = *screen.m_aLanguageFiles[0];
    EXPECT_EQ(table.FindMessage("IDS_CTRL_RADIO_BUTTON_01"), nullptr);
    EXPECT_NE(table.FindMessage("IDS_CTRL_RADIO_BUTTON_05"), nullptr);
    EXPECT_NE(table.FindMessage("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), nullptr);
    // Puts the missing texts back from the defaults, so the edit does not return and the table has
    // 41 messages again.
    screen.AddStringIDs();
    EXPECT_EQ(screen.GetLanguageSelector().GetText("IDS_CTRL_RADIO_BUTTON_01"), "Option 01");
    EXPECT_EQ(table.m_aMessages.size(), messages.size());
}

TEST(RadioButtonsScreen, ListOfElementsInUse)
{
    CFakeDocument document;
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // The list keeps the order of adding, not the order of the numbers: slots 0 to 2 hold 1, 0 and
    // 2.
    for (int32_t e : {1, 0, 2})
        ASSERT_TRUE(screen.AddRadioButton(e));
    Radio(screen, 1).SetText("changed");
    // Takes an element number, not a slot. Element 1 sits in slot 0; the later entries move up,
    // giving 0 and 2, and the freed slot 2 becomes -99.
    screen.RemoveRadioButton(1);
    EXPECT_EQ(screen.GetElements().GetCount(), 2);
    EXPECT_EQ(screen.GetElements().GetSlot(0), 0);
    EXPECT_EQ(screen.GetElements().GetSlot(1), 2);
    EXPECT_EQ(screen.GetElements().GetSlot(2), -99);
    // Removing gives the button the language table's text again in place of the one set directly.
    EXPECT_EQ(Radio(screen, 1).GetText(), "Option 02");
    // Leaving the list does not hide or disable the button, so visibility says nothing about use;
    // IsElementInUse does.
    EXPECT_TRUE(Radio(screen, 1).IsVisible() && Radio(screen, 1).IsEnabled());
    EXPECT_FALSE(screen.IsElementInUse(1));
    EXPECT_TRUE(screen.IsElementInUse(2));
    // Element 1 is no longer listed, so a second removal changes nothing.
    screen.RemoveRadioButton(1);
    EXPECT_EQ(screen.GetElements().GetCount(), 2);

    // Element 2 is listed already and is accepted again: the two entries left and 30 more make 32.
    // That fills the list, and element 1 is refused below although it is not in use.
    for (int32_t e = 2; e < 32; ++e)
        ASSERT_TRUE(screen.AddRadioButton(e));
    EXPECT_FALSE(screen.AddRadioButton(1));
    EXPECT_EQ(screen.GetElements().GetCount(), 32);
    // Slot 0 goes back to -99 while the count stays 32, so code that loops up to the count has to
    // expect slots without an element.
    screen.ClearRadioButtons();
    EXPECT_EQ(screen.GetElements().GetCount(), 32);
    EXPECT_EQ(screen.GetElements().GetSlot(0), -99);
}

TEST(RadioButtonsScreen, SettingsInXmlAndBinaryForms)
{
    CFakeDocument document;
    const CScreenControlKinds kinds;
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    screen.AddRadioButton(1);
    screen.AddRadioButton(0);
    screen.m_nCols = 3;
    screen.m_nDistribute = 0;
    // A control ID, not an element number: 605 is element 1.
    screen.m_nDefaultSelection = 605;
    screen.m_strVariable = "%Pick%";
    // The number in a Radio name is the slot and its content is the element, so the order of the
    // list survives.
    EXPECT_EQ(KindXml(screen),
              "<Screen>\r\n<NumRadioButtons>2</NumRadioButtons>\r\n<Radio0>1</Radio0>\r\n"
              "<Radio1>0</Radio1>\r\n<Cols>3</Cols>\r\n<Distribute>0</Distribute>\r\n"
              "<DefaultSelection>605</DefaultSelection>\r\n<Variable>%Pick%</Variable>\r\n"
              "</Screen>\r\n");
    // Each number takes four bytes, lowest first: a leading 1, count 2, slots 1 and 0, 3 columns,
    // distribution 0, and 5d 02, which is 0x25d or 605. The variable follows as one length byte,
    // 6, and its characters.
    EXPECT_EQ(BytesToHex(KindBytes(screen)), "01000000" "02000000" "01000000" "00000000"
                                             "03000000" "00000000" "5d020000" "06" "255069636b25");

    CVYXScreenRadioButtons fromXml;
    fromXml.SetDocument(&document);
    const std::string xml = ScreenXml(screen);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetElements().GetSlot(0), 1);
    EXPECT_EQ(fromXml.m_nDefaultSelection, 605);
    EXPECT_EQ(ScreenXml(fromXml), xml);

    CVYXScreenRadioButtons fromBytes;
    fromBytes.SetDocument(&document);
    const std::string bytes = StoreBytes(screen);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.m_strVariable, "%Pick%");
    EXPECT_EQ(fromBytes.m_nCols, 3);
    EXPECT_EQ(StoreBytes(fromBytes), bytes);
}

// Absent elements keep the values; a count above 32 keeps the first 32 slots, in XML and in the
// binary form, where the settings after the skipped slots are still read in their places.
TEST(RadioButtonsScreen, ReadingKeepsAbsentValuesAndClampsTheCount)
{
    CFakeDocument document;
    CVYXScreenRadioButtons partial;
    partial.SetDocument(&document);
    CXmlDocument doc;
    // Elements are found by name, so Cols may stand before the count. Radio1 is absent: slot 1
    // stays -99 although the count of 3 covers it.
    ASSERT_TRUE(doc.SetDocumentText(
        "<Screen><Cols>2</Cols><NumRadioButtons>3</NumRadioButtons><Radio0>4</Radio0>"
        "<Radio2>6</Radio2></Screen>"));
    EXPECT_TRUE(partial.LoadKindXML(doc));
    EXPECT_EQ(partial.m_nCols, 2);
    EXPECT_EQ(partial.m_nDistribute, 1);
    EXPECT_EQ(partial.m_strVariable, "%RadioSelection%");
    EXPECT_EQ(partial.GetElements().GetCount(), 3);
    EXPECT_EQ(partial.GetElements().GetSlot(0), 4);
    EXPECT_EQ(partial.GetElements().GetSlot(1), -99);
    EXPECT_EQ(partial.GetElements().GetSlot(2), 6);

    std::string xml = "<Screen><NumRadioButtons>33</NumRadioButtons>";
    // The values run down from 31 to 0 for k up to 31, and k = 32 starts over with 31. Slot 31
    // must therefore hold 0, and the 33rd value is dropped.
    for (int k = 0; k < 33; ++k)
        xml += "<Radio" + std::to_string(k) + ">" + std::to_string(31 - k % 32) + "</Radio" +
               std::to_string(k) + ">";
    ASSERT_TRUE(doc.SetDocumentText(xml + "</Screen>"));
    CVYXScreenRadioButtons many;
    many.SetDocument(&document);
    many.LoadKindXML(doc);
    EXPECT_EQ(many.GetElements().GetCount(), 32);
    EXPECT_EQ(many.GetElements().GetSlot(31), 0);

    CVYXScreenRadioButtons screen;
    screen.SetDocument(&document);
    std::string bytes;
    {
        CArchive ar(bytes);
        // Only the base's part is written here; the screen's own part is built by hand below, with
        // a count that adding buttons could not reach.
        screen.CVYXScreenBase::Serialize(ar);
    }
    // A leading 1, then the count 0x22, which is 34.
    std::string tail = "01000000" "22000000";
    for (int k = 0; k < 34; ++k)
        tail += "05000000";
    // 2 columns, distribution 1, default 0x260, which is 608, and a variable of three characters.
    // A reader that stopped after 32 slots would take the next 5 for the columns.
    tail += "02000000" "01000000" "60020000" "03" "254125";
    bytes += HexToBytes(tail);
    CVYXScreenRadioButtons read;
    read.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(read.GetElements().GetCount(), 32);
    EXPECT_EQ(read.m_nCols, 2);
    EXPECT_EQ(read.m_nDefaultSelection, 608);
    EXPECT_EQ(read.m_strVariable, "%A%");
}

TEST_F(RadioScreenTest, LayoutGivesTextsTabOrdersAndTheDefaultSelection)
{
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&m_Document);
    AddDefaultTable(screen);
    for (int32_t e : {3, 0, 6})
        screen.AddRadioButton(e);
    screen.m_nDefaultSelection = 604;
    // Checked against the default selection, to show that the layout unchecks a listed button that
    // is not the default.
    Radio(screen, 3).SetChecked(1);
    screen.GetLanguageSelector().SetText("IDS_CTRL_RADIO_BUTTON_04", "Fourth");
    screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Radio(screen, 3).GetText(), "Fourth");
    EXPECT_EQ(Radio(screen, 0).GetText(), "Option 01");
    // Tab order is the slot plus 1: 607 is in slot 0, 604 in slot 1, 610 in slot 2. Control 605 is
    // not listed and keeps the 2 it got on reset, the same number as 604 now has.
    const int32_t tabs[][2] = {{607, 1}, {604, 2}, {610, 3}, {605, 2}, {203, 0}, {204, 33}};
    for (const auto& [nID, nTab] : tabs)
        EXPECT_EQ(Control<CVYXCtrlBase>(screen, nID).GetTabOrder(), nTab) << nID;
    EXPECT_EQ(Radio(screen, 0).GetChecked(), 1);
    EXPECT_EQ(Radio(screen, 3).GetChecked(), 0);
    EXPECT_EQ(Radio(screen, 6).GetChecked(), 0);
    EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, 203).HasMnemonic());
}

// A click on a checked, enabled button sets the variable and the default selection, which the
// next layout checks; other clicks in the range move only the default selection. Every click also
// reaches the navigation base and the "On Ctrl Message" event.
TEST_F(RadioScreenTest, ClicksSetTheVariableAndTheDefaultSelection)
{
    struct Case {
        const char* label;
        int32_t nCtrlID;
        int32_t nMsgID;
        bool bChecked;
        bool bEnabled;
        const char* variable;
        int32_t nDefault;
    };
    // 610 is element 6. 636 is one past the last button, and message 115 does not count as a
    // click; both leave the default selection at 604.
    const Case cases[] = {
        {"checked and enabled", 610, 110, true, true, "610", 610},
        {"not checked", 610, 110, false, true, "(none)", 610},
        {"disabled", 610, 110, true, false, "(none)", 610},
        {"not a click", 610, 115, true, true, "(none)", 604},
        {"outside the range", 636, 110, true, true, "(none)", 604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new document for each case, or the variable set by the first case would still be found
        // in the later ones.
        CFakeDocument document;
        CVYXScreenRadioButtons screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        for (int32_t e : {0, 6})
            screen.AddRadioButton(e);
        screen.m_nDefaultSelection = 604;
        screen.m_strVariable = "%Choice%";
        screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        // This alone sets no variable here: the "not a click" case checks the button too and still
        // expects none.
        Radio(screen, 6).SetChecked(c.bChecked ? 1 : 0);
        Radio(screen, 6).SetEnabled(c.bEnabled);
        CCtrlEventMessage message(c.nCtrlID, c.nMsgID);
        screen.OnCtrlMessage(&message);
        // The flag stays false even for an accepted click, so it cannot tell whether the screen
        // acted on the message.
        EXPECT_FALSE(message.m_bHandled);
        EXPECT_EQ(Variable(document, "%Choice%"), c.variable);
        EXPECT_EQ(screen.m_nDefaultSelection, c.nDefault);
        // The second layout turns the stored choice into checks, also in the cases where the
        // variable was not set.
        screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(Radio(screen, 6).GetChecked(), c.nDefault == 610 ? 1 : 0);
        EXPECT_EQ(Radio(screen, 0).GetChecked(), c.nDefault == 604 ? 1 : 0);
    }
}

// The radio-button control finds the screen's variable through the reader the kind installs.
TEST_F(RadioScreenTest, CheckingAButtonOnTheScreenSetsItsVariable)
{
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&m_Document);
    screen.m_strVariable = "%Picked%";
    CVYXCtrlRadioButton& radio = Radio(screen, 2);
    // The control needs this link to reach the screen. Neither a layout nor a click is involved:
    // SetChecked writes the variable itself, with the control ID 604 + 2 as its value.
    radio.SetScreen(&screen);
    radio.SetChecked(1);
    EXPECT_EQ(Variable(m_Document, "%Picked%"), "606");
}

// The fake measurer: 11 pixels a line, 5 a character. The control area is (15, 79, 482, 296); the
// top text is one line, the bottom text empty. A button is 11 + 2 high, a row 18 apart.
TEST_F(RadioScreenTest, LayoutPlacesTheButtonsInColumns)
{
    struct Case {
        const char* label;
        int32_t nCount;
        int32_t nCols;
        // 1 fills row by row; 0 fills the first column before going on to the next.
        int32_t nDistribute;
        CRect rcTop;
        std::vector<CRect> rects; // of the first buttons in list order
        int32_t nVisible;         // buttons still shown, the first ones in the list
        bool bBottomShown;
    };
    // The area is 467 wide with 5 between columns: four columns get (467 - 15) / 4 = 113, two get
    // (467 - 5) / 2 = 231. The first row starts 15 below the top text, at 90 + 15 = 105, or at 79
    // + 15 = 94 once that text has no height. The eleventh row then ends at 287 and a twelfth
    // would end at 305, past 296, so two columns show 22 buttons.
    const Case cases[] = {
        // Columns 113 wide at 15, 133, 251, 369; the fifth option starts the second row.
        {"five options in four columns", 5, 4, 1, {15, 79, 482, 90},
         {{15, 105, 128, 118}, {133, 105, 246, 118}, {251, 105, 364, 118}, {369, 105, 482, 118},
          {15, 123, 128, 136}},
         5, true},
        {"one column", 2, 1, 1, {15, 79, 482, 90}, {{15, 105, 482, 118}, {15, 123, 482, 136}}, 2,
         true},
        // Cols 6 is 4.
        {"too many columns", 2, 6, 1, {15, 79, 482, 90}, {{15, 105, 128, 118}, {133, 105, 246, 118}},
         2, true},
        // 32 options in 2 columns (231 wide) need 288 pixels: the top text gives up its height;
        // each column takes 11 options until the next would pass the control area's bottom; the
        // last ten are not reached.
        {"column by column", 32, 2, 0, {15, 79, 482, 79},
         {{15, 94, 246, 107}, {15, 112, 246, 125}, {15, 130, 246, 143}, {15, 148, 246, 161},
          {15, 166, 246, 179}, {15, 184, 246, 197}, {15, 202, 246, 215}, {15, 220, 246, 233},
          {15, 238, 246, 251}, {15, 256, 246, 269}, {15, 274, 246, 287}, {251, 94, 482, 107},
          {251, 112, 482, 125}},
         22, false},
        // 14 rows in one column: the 12th ends below the area, the last two are not reached.
        {"rows below the area", 14, 1, 1, {15, 79, 482, 79},
         {{15, 94, 482, 107}, {15, 112, 482, 125}},
         11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenRadioButtons screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        for (int32_t e = 0; e < c.nCount; ++e) {
            screen.AddRadioButton(e);
            // All start visible, so a button found hidden afterwards was hidden by the layout.
            Radio(screen, e).SetVisible(true);
        }
        screen.m_nCols = c.nCols;
        screen.m_nDistribute = c.nDistribute;
        screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        // The layout writes the capped number back into the setting.
        EXPECT_EQ(screen.m_nCols, std::min(c.nCols, 4));
        EXPECT_EQ(RectOf(screen, 203), c.rcTop);
        for (size_t i = 0; i < c.rects.size(); ++i) {
            SCOPED_TRACE(i);
            CVYXCtrlRadioButton& radio = Radio(screen, static_cast<int32_t>(i));
            EXPECT_EQ(radio.GetRect(), c.rects[i]);
            EXPECT_TRUE(radio.IsWidthLimited());
            // The limit is the width of the column, whatever the length of the button's text.
            EXPECT_EQ(radio.GetWidthLimit(), c.rects[i].Width());
        }
        for (int32_t e = 0; e < c.nCount; ++e)
            EXPECT_EQ(Radio(screen, e).IsVisible(), e < c.nVisible) << e;
        const auto& bottom = Control<CVYXCtrlStaticText>(screen, 204);
        EXPECT_EQ(bottom.IsVisible(), c.bBottomShown);
        // The empty bottom text has no height and lies on the area's lower edge; its place is
        // compared only where it stays shown.
        if (c.bBottomShown) {
            EXPECT_EQ(bottom.GetRect(), (CRect{15, 296, 482, 296}));
        }
    }
}

TEST_F(RadioScreenTest, ColsStoredAsSixIsSavedAsFour)
{
    CVYXScreenRadioButtons screen;
    screen.SetDocument(&m_Document);
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Screen><Cols>6</Cols></Screen>"));
    screen.LoadKindXML(doc);
    // Reading does not limit the number; until a layout has run, 6 is saved as it was read.
    EXPECT_NE(KindXml(screen).find("<Cols>6</Cols>"), std::string::npos);
    screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    EXPECT_NE(KindXml(screen).find("<Cols>4</Cols>"), std::string::npos);
    // There is a limit at the other end as well: 0 becomes one column.
    screen.m_nCols = 0;
    screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(screen.m_nCols, 1);
}

TEST_F(RadioScreenTest, BottomTextPlacement)
{
    // 30 lines need 330 pixels, more than the area's 217, so this text runs into the upper limit
    // of the bottom text.
    std::string thirtyLines = "1";
    for (int i = 2; i <= 30; ++i)
        thirtyLines += "\r\n" + std::to_string(i);
    struct Case {
        const char* label;
        int32_t nCount;
        std::string bottom;
        // The text stands on 296 and grows upwards: one line starts at 296 - 11 = 285. It stops 5
        // below what is above it, at 90 + 5 = 95 without options and at 136 + 5 = 141 below two
        // rows.
        CRect rcBottom;
    };
    const Case cases[] = {
        {"no options: at the area's bottom", 0, "Bottom", {15, 285, 482, 296}},
        {"no options: never above the top text", 0, thirtyLines, {15, 95, 482, 296}},
        // Two rows end at 136.
        {"below the lowest option", 5, thirtyLines, {15, 141, 482, 296}},
        {"options leave room", 5, "Bottom", {15, 285, 482, 296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenRadioButtons screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        for (int32_t e = 0; e < c.nCount; ++e)
            screen.AddRadioButton(e);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(RectOf(screen, 204), c.rcBottom);
    }
}

TEST_F(RadioScreenTest, LayoutStopsWithoutAnInstructionText)
{
    for (int32_t nMissing : {203, 204}) {
        SCOPED_TRACE(nMissing);
        CVYXScreenRadioButtons screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        screen.AddRadioButton(5);
        std::erase_if(screen.GetControls(),
                      [nMissing](const auto& control) { return control->GetID() == nMissing; });
        screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(Radio(screen, 5).GetRect(), CRect{});
        // Still the number from the reset, 1 + 5; a finished layout would give the button in slot
        // 0 the tab order 1. With the string ID still in place too, the layout has given up before
        // changing the button.
        EXPECT_EQ(Radio(screen, 5).GetTabOrder(), 6);
        EXPECT_EQ(Radio(screen, 5).GetText(), "IDS_CTRL_RADIO_BUTTON_06");
    }
}
