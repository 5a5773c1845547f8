/*
 * Checks the list box screen, which shows a list between a top and a bottom instruction text.
 * Layout fetches the texts, rebuilds the items from the lines of the list text, records the parent
 * window and, if there is one, places the three controls. Texts therefore have to be set before
 * Layout, and a later change shows only after another one. Pixel values rely on the fake
 * measurer's fixed text sizes.
 */
#include "screens/vyx_screen_list_box.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_box_item_texts.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_static_text.h"

#include <gtest/gtest.h>

namespace {

CVYXCtrlListBox& List(CVYXScreenBase& screen)
{
    auto* list = dynamic_cast<CVYXCtrlListBox*>(screen.FindControlByID(1400));
    EXPECT_NE(list, nullptr);
    return *list;
}

} // namespace

TEST(ListBoxScreen, ResetMakesTheTextsAndTheList)
{
    CFakeDocument document;
    CVYXScreenListBox screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 160);
    EXPECT_EQ(screen.GetScreenTypeName(), "List Box");
    ASSERT_EQ(screen.GetControls().size(), 7u);
    const int32_t ids[] = {203, 1400, 204};
    // The list stands between the two texts in the control order as well, which gives it tab order
    // 2. Four other controls come first.
    for (size_t i = 0; i < std::size(ids); ++i) {
        CVYXCtrlBase& control = *screen.GetControls()[4 + i];
        EXPECT_EQ(control.GetID(), ids[i]);
        EXPECT_EQ(control.GetTabOrder(), static_cast<int32_t>(i + 1));
        EXPECT_TRUE(control.IsVisible());
        EXPECT_TRUE(control.IsEnabled());
    }
    for (int32_t nID : {203, 204}) {
        auto& text = dynamic_cast<CVYXCtrlStaticText&>(*screen.FindControlByID(nID));
        EXPECT_FALSE(text.m_bIsHeading);
        EXPECT_FALSE(text.HasMnemonic());
    }
    CVYXCtrlListBox& list = List(screen);
    EXPECT_FALSE(list.IsSorted());
    // Without message tables a text is its message id: one item.
    EXPECT_EQ(list.m_strText, "IDS_CTRL_LISTBOX");
    EXPECT_EQ(ItemTexts(list), std::vector<std::string>{"IDS_CTRL_LISTBOX"});
    // No layout has run yet, so there is no parent to report.
    EXPECT_EQ(screen.GetParentWindow(), nullptr);

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // The messages have their own order: both instruction texts come before the list, unlike the
    // controls.
    const std::pair<const char*, const char*> kinds[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Please select one of the following options:"},
        {"IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},
        {"IDS_CTRL_LISTBOX", ""},
    };
    ASSERT_EQ(messages.size(), 7u + std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, kinds[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, kinds[i].second);
    }
}

TEST(ListBoxScreen, LayoutPlacesTheListBetweenTheTexts)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    CFakeCtrlHost host;
    struct Case {
        const char* label;
        std::string top, bottom;
        CRect topRect, bottomRect, listRect;
    };
    // Control area (15, 79, 482, 296): 217 high, 108 kept for the list. The list ends 5 pixels
    // below the top of the bottom text.
    const Case cases[] = {
        {"defaults", "Please select one of the following options:", "", {15, 79, 482, 90},
         {15, 296, 482, 296}, {15, 95, 482, 301}},
        {"bottom text", "Pick one:", "Then press Next.", {15, 79, 482, 90},
         {15, 285, 482, 296}, {15, 95, 482, 290}},
        // 132 and 55 high: the top text loses 77 to match the bottom one, then both lose 6.
        {"tall texts", Lines(12), Lines(5), {15, 79, 482, 128}, {15, 247, 482, 296},
         {15, 133, 482, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenListBox screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(screen.FindControlByID(203)->GetRect(), c.topRect);
        EXPECT_EQ(screen.FindControlByID(204)->GetRect(), c.bottomRect);
        EXPECT_EQ(List(screen).GetRect(), c.listRect);
        // Layout keeps the host it was given as the parent window.
        EXPECT_EQ(screen.GetParentWindow(), &host);
    }
}

TEST(ListBoxScreen, EveryLayoutRebuildsTheItemsFromTheListText)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%Colour%", "Green", 0);
    CFakeTextMeasurer measurer;
    CVYXScreenListBox screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // Each line becomes an item, and the variable is expanded in the items as well as in
    // m_strText.
    screen.GetLanguageSelector().SetText("IDS_CTRL_LISTBOX", "Red\r\n%Colour%\r\nBlue");
    // Placing needs a parent; the items do not.
    screen.Layout(nullptr, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(ItemTexts(List(screen)), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(List(screen).m_strText, "Red\r\nGreen\r\nBlue");
    EXPECT_EQ(List(screen).GetRect(), CRect{});
    EXPECT_EQ(screen.GetParentWindow(), nullptr);

    screen.GetLanguageSelector().SetText("IDS_CTRL_LISTBOX", "One\r\nTwo");
    CFakeCtrlHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    // Exactly two items: the second layout replaces the three earlier ones and does not append to
    // them.
    EXPECT_EQ(ItemTexts(List(screen)), (std::vector<std::string>{"One", "Two"}));

    // The layout above stored the host, so this shows that Reset lets go of the parent again.
    screen.Reset();
    EXPECT_EQ(screen.GetParentWindow(), nullptr);
}
