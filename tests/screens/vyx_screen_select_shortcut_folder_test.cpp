/*
 * Checks how a shortcut folder screen stores the name of its folder variable and how its layout
 * stacks five controls: top text, label, folder list and two radio buttons. Layout hands
 * m_strNameVariable to the folder list first and places the controls afterwards. The expected
 * rectangles rest on the fixed sizes that the fake measurer and the fake host give. The name is
 * also sent through the binary and the XML form, and a value loaded from XML reaches the list only
 * with another layout.
 */
#include "screens/vyx_screen_select_shortcut_folder.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_static_text.h"

#include <gtest/gtest.h>

namespace {

CVYXCtrlComboBox& Folders(CVYXScreenBase& screen)
{
    auto* combo = dynamic_cast<CVYXCtrlComboBox*>(screen.FindControlByID(501));
    EXPECT_NE(combo, nullptr);
    return *combo;
}

// The IDs in stacking order from top to bottom, which is also their order in GetControls from
// index 4 on. The expected rectangles and tab orders below are listed in the same order.
constexpr int32_t kShortcutStackIDs[] = {203, 211, 501, 600, 601};

// The fake measurer gives the default GUI font lines 11 high: the folder list is 11 + 2 + 8
// high and each radio button 11 + 2. The host measures radio labels 6 pixels a character, so
// the buttons want 36 + 6 x 39 = 270 and 36 + 6 x 37 = 258 pixels.
class ShortcutFolderLayout : public ::testing::Test {
protected:
    ShortcutFolderLayout()
    {
        m_Screen.SetDocument(&m_Document);
        AddDefaultTable(m_Screen);
        SetTopText("Choose a folder.");
    }

    void SetTopText(const std::string& text)
    {
        m_Screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", text);
    }

    // Lays the screen out at a width of 497 and returns the rectangles in stack order. The control
    // area ends 66 pixels above the screen's bottom, so a height of 362 gives an area ending at
    // 296. Each ID is dereferenced, so all five controls must exist.
    std::vector<CRect> Lay(int32_t nScreenHeight)
    {
        m_Screen.Layout(&m_Host, true, {0, 0, 497, nScreenHeight}, 0);
        std::vector<CRect> rects;
        for (int32_t nID : kShortcutStackIDs)
            rects.push_back(m_Screen.FindControlByID(nID)->GetRect());
        return rects;
    }

    CFakeDocument m_Document;
    CFakeTextMeasurer m_Measurer;
    CFakeCtrlHost m_Host;
    CVYXScreenSelectShortcutFolder m_Screen;
};

} // namespace

TEST(SelectShortcutFolderScreen, ResetMakesTheFiveControls)
{
    CFakeDocument document;
    CVYXScreenSelectShortcutFolder screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 115);
    EXPECT_EQ(screen.GetScreenTypeName(), "Select Shortcut Folder");
    EXPECT_EQ(screen.m_strNameVariable, "%AppShortcutFolderName%");
    ASSERT_EQ(screen.GetControls().size(), 9u);
    const int32_t tabOrders[] = {1, 2, 3, 35, 40};
    for (size_t i = 0; i < std::size(kShortcutStackIDs); ++i) {
        CVYXCtrlBase& control = *screen.GetControls()[4 + i];
        EXPECT_EQ(control.GetID(), kShortcutStackIDs[i]);
        EXPECT_EQ(control.GetTabOrder(), tabOrders[i]);
        EXPECT_TRUE(control.IsVisible());
        EXPECT_TRUE(control.IsEnabled());
    }
    auto& top = dynamic_cast<CVYXCtrlStaticText&>(*screen.FindControlByID(203));
    auto& label = dynamic_cast<CVYXCtrlStaticText&>(*screen.FindControlByID(211));
    EXPECT_FALSE(top.HasMnemonic());
    EXPECT_TRUE(label.HasMnemonic());
    EXPECT_FALSE(label.m_bIsHeading);
    CVYXCtrlComboBox& folders = Folders(screen);
    EXPECT_TRUE(folders.m_bShowShortcutFolders);
    EXPECT_FALSE(folders.m_bPerUser);
    for (int32_t nID : {600, 601}) {
        auto& radio = dynamic_cast<CVYXCtrlRadioButton&>(*screen.FindControlByID(nID));
        EXPECT_EQ(radio.m_bGroup, nID == 600);
        EXPECT_EQ(radio.m_nStartID, 600);
        EXPECT_EQ(radio.m_nEndID, 601);
    }

    // The name is changed first, since otherwise the check would pass even if Reset left it alone.
    screen.m_strNameVariable = "%Other%";
    screen.Reset();
    EXPECT_EQ(screen.m_strNameVariable, "%AppShortcutFolderName%");

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    const std::pair<const char*, const char*> kinds[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
         "The shortcut icons will be created in the folder indicated below. If you don't want "
         "to use the default folder, you can either type a new name, or select an existing "
         "folder from the list."},
        {"IDS_CTRL_STATICTEXT_LABEL_01", "Shortcut Folder:"},
        {"IDS_CTRL_RADIOBTN_PERUSER", "Install shortcuts for current user only"},
        {"IDS_CTRL_RADIOBTN_ALLUSERS", "Make shortcuts available to all users"},
        {"IDS_CTRL_COMBOBOX_SHORTCUTFOLDERS", "%AppShortcutFolderName%"},
    };
    // The five texts follow seven others, 12 in all. Their order is not that of the controls: the
    // folder list's text comes last, though the list is third in the stack.
    ASSERT_EQ(messages.size(), 7u + std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, kinds[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, kinds[i].second);
    }
}

TEST(SelectShortcutFolderScreen, NameVariableTravelsThroughBothForms)
{
    const CFixedControlKinds kinds;
    CFakeDocument document;
    CVYXScreenSelectShortcutFolder screen;
    screen.SetDocument(&document);
    screen.m_strName = "Shortcuts";
    screen.m_strNameVariable = "%Folder%";
    AddDefaultTable(screen);
    std::string base;
    {
        // The block ends the archive before base is used, and the qualified call runs the base
        // class's Serialize, not the screen's own.
        CArchive ar(base);
        screen.CVYXScreenBase::Serialize(ar);
    }
    const std::string bytes = StoreBytes(screen);
    // The screen's own data follows everything the base class stores: the bytes 01000000, then the
    // name as its length, 08, and the eight characters of %Folder%.
    EXPECT_EQ(bytes, base + HexToBytes("01000000 08 25466f6c64657225"));
    CVYXScreenSelectShortcutFolder fromBytes;
    fromBytes.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.m_strNameVariable, "%Folder%");
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    // An ampersand has to be escaped in the XML and come back as a plain character, so a name
    // holding one tests both directions.
    screen.m_strNameVariable = "%A&B%";
    EXPECT_EQ(KindXml(screen),
              "<Screen>\r\n<NameVariable>%A&amp;B%</NameVariable>\r\n</Screen>\r\n");
    const std::string xml = ScreenXml(screen);
    CVYXScreenSelectShortcutFolder fromXml;
    fromXml.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(fromXml.m_strNameVariable, "%A&B%");
    EXPECT_EQ(ScreenXml(fromXml), xml);

    // Without "NameVariable" the value stays.
    EXPECT_TRUE(LoadKindXml(fromXml, "<Screen>\r\n<Checked>1</Checked>\r\n</Screen>\r\n"));
    EXPECT_EQ(fromXml.m_strNameVariable, "%A&B%");
}

TEST(SelectShortcutFolderScreen, TruncatedNameVariableFailsTheArchive)
{
    CFakeDocument document;
    CVYXScreenSelectShortcutFolder screen;
    screen.SetDocument(&document);
    std::string bytes = StoreBytes(screen);
    // The name is the last thing stored and the default one has 23 characters, so cutting 3 bytes
    // leaves a length that announces more than the data holds. Loading must report this as a
    // failure.
    bytes.resize(bytes.size() - 3);
    CVYXScreenSelectShortcutFolder read;
    read.SetDocument(&document);
    EXPECT_FALSE(LoadBytes(read, bytes));
}

// Gaps of 30, 5, 45 and 5 separate the controls: the top text ends at 90 and the label starts at
// 120, the list ends at 157 and the first radio button starts at 202. The stack ends at 233, so
// nothing has to shrink in an area that reaches down to 296.
TEST_F(ShortcutFolderLayout, StacksTheControlsWithTheirGaps)
{
    // Control area (15, 79, 482, 296).
    EXPECT_EQ(Lay(362), (std::vector<CRect>{{15, 79, 482, 90},
                                             {15, 120, 482, 131},
                                             {15, 136, 482, 157},
                                             {15, 202, 285, 215},
                                             {15, 220, 273, 233}}));
}

// Space is taken from the gaps first and only then from the heights of texts and buttons, while
// the folder list keeps its 21 pixels as long as the area can hold them. Controls squeezed to no
// height still count as visible.
TEST_F(ShortcutFolderLayout, TooLowAreaIsMadeToFitInSteps)
{
    struct Case {
        const char* label;
        int32_t nScreenHeight;
        std::string top;
        std::vector<CRect> rects;
    };
    const Case cases[] = {
        // Area 150 high, 129 beside the list; 154 in all: 13 rounds take the gaps of 30 and
        // 45 down to 17 and 32, the others stay at 5.
        {"gaps only", 295, "Choose a folder.",
         {{15, 79, 482, 90},
          {15, 107, 482, 118},
          {15, 123, 482, 144},
          {15, 176, 285, 189},
          {15, 194, 273, 207}}},
        // Area 120 high, 99 beside the list; a top text of 66: the gaps go to 5, then the top
        // text is cut until everything fits (41 pixels, still above 40 percent).
        {"top text cut", 265, Lines(6),
         {{15, 79, 482, 120},
          {15, 125, 482, 136},
          {15, 141, 482, 162},
          {15, 167, 285, 180},
          {15, 185, 273, 198}}},
        // Area 80 high, 59 beside the list: gaps to 5, the label down to 15 percent (8), then
        // both radio buttons until the sum is below 58 (8 each).
        {"label and radio buttons cut", 225, "Choose a folder.",
         {{15, 79, 482, 90},
          {15, 95, 482, 103},
          {15, 108, 482, 129},
          {15, 134, 285, 142},
          {15, 147, 273, 155}}},
        // Area 15 high, lower than the folder list: the list fills it, the rest collapses.
        {"lower than the list", 160, "Choose a folder.",
         {{15, 79, 482, 79},
          {15, 79, 482, 79},
          {15, 79, 482, 94},
          {15, 94, 285, 94},
          {15, 94, 273, 94}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new screen for each case keeps the rectangles and the top text of one case out of the
        // next.
        CVYXScreenSelectShortcutFolder screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        screen.Layout(&m_Host, true, {0, 0, 497, c.nScreenHeight}, 0);
        for (size_t i = 0; i < std::size(kShortcutStackIDs); ++i) {
            EXPECT_EQ(screen.FindControlByID(kShortcutStackIDs[i])->GetRect(), c.rects[i]) << i;
            EXPECT_TRUE(screen.FindControlByID(kShortcutStackIDs[i])->IsVisible());
        }
    }
}

TEST_F(ShortcutFolderLayout, TheFolderListFollowsNameVariable)
{
    // %MyFolder% gets no value here. The list still reads "Ravolin Tools" because its text comes
    // from its message, %AppShortcutFolderName%, expanded at layout; m_strNameVariable decides the
    // list's m_strVariable, not its text.
    m_Document.m_SessionVars.SetVar("%AppShortcutFolderName%", "Ravolin Tools", 0);
    CVYXCtrlComboBox& folders = Folders(m_Screen);
    // Both flags are set to the opposite of what the screen needs, to show that a layout sets them
    // again.
    folders.m_bPerUser = true;
    folders.m_bShowShortcutFolders = false;
    m_Screen.m_strNameVariable = "%MyFolder%";
    Lay(362);
    EXPECT_EQ(folders.m_strVariable, "%MyFolder%");
    EXPECT_FALSE(folders.m_bPerUser);
    EXPECT_TRUE(folders.m_bShowShortcutFolders);
    EXPECT_EQ(folders.GetText(false), "Ravolin Tools");
    EXPECT_EQ(m_Screen.GetParentWindow(), &m_Host);

    // A name read from XML reaches the folder list at the next layout.
    ASSERT_TRUE(LoadKindXml(
        m_Screen, "<Screen>\r\n<Type>115</Type>\r\n<NameVariable>%StartMenu%</NameVariable>\r\n"
                  "</Screen>\r\n"));
    EXPECT_EQ(m_Screen.m_strNameVariable, "%StartMenu%");
    Lay(362);
    EXPECT_EQ(folders.m_strVariable, "%StartMenu%");

    // Without a live parent nothing changes.
    m_Screen.m_strNameVariable = "%Unused%";
    CFakeCtrlHost dead;
    dead.m_bAlive = false;
    m_Screen.Layout(&dead, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(folders.m_strVariable, "%StartMenu%");
}

TEST_F(ShortcutFolderLayout, MissingRadioButtonStopsBeforeThePlacing)
{
    // Layout is called directly because Lay would dereference the removed control 601. The
    // variable name still reaches the list, as it is handed on before the placing, but the top
    // text keeps its empty rectangle although it exists.
    std::erase_if(m_Screen.GetControls(), [](const auto& c) { return c->GetID() == 601; });
    m_Screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Folders(m_Screen).m_strVariable, "%AppShortcutFolderName%");
    EXPECT_EQ(m_Screen.FindControlByID(203)->GetRect(), CRect{});
}
