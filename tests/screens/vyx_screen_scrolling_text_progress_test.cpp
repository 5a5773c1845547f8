/*
 * Checks the progress screen that shows a scrolling body between a top and a bottom text: what a
 * reset creates, the stored forms and the layout. The layout measures both texts, cuts them down
 * where they would leave the body less than half of the area, and gives the body the rest, with 5
 * pixels between neighbours. It also fetches the texts from the language table, but a body text
 * already set survives, so progress output is not lost when the screen is laid out again.
 */
#include "screens/vyx_screen_scrolling_text_progress.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"

#include <gtest/gtest.h>

TEST(ScrollingTextProgressScreen, ResetMakesTheTopTextBodyAndBottomText)
{
    CFakeDocument document;
    CVYXScreenScrollingTextProgress screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 155);
    EXPECT_EQ(screen.GetScreenTypeName(), "Scrolling Text Progress");
    ASSERT_EQ(screen.GetControls().size(), 4u);
    // Cancel comes first, then the top text, the body and the bottom text from top to bottom. The
    // tab orders checked below, 1 to 3, follow the same order.
    const int32_t ids[] = {102, 203, 400, 204};
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(screen.GetControls()[i]->GetID(), ids[i]);
    for (int32_t nID : {203, 204}) {
        auto& text = dynamic_cast<CVYXCtrlStaticText&>(*screen.FindControlByID(nID));
        EXPECT_FALSE(text.m_bIsHeading);
        EXPECT_FALSE(text.HasMnemonic());
        EXPECT_TRUE(text.IsVisible());
        EXPECT_TRUE(text.IsEnabled());
        EXPECT_EQ(text.GetTabOrder(), nID == 203 ? 1 : 3);
    }
    CVYXCtrlScrollingText& body = Body(screen);
    EXPECT_TRUE(body.IsVisible());
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_EQ(body.m_nTextAlign, 0);
    EXPECT_TRUE(body.m_bVertScroll);
    EXPECT_FALSE(body.m_bHorizScroll);
    EXPECT_FALSE(body.m_bRTLReadingOrder);
    EXPECT_EQ(body.m_nStyle, 1);
    EXPECT_TRUE(body.m_bReadOnly);
    EXPECT_EQ(body.GetTabOrder(), 2);

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    ASSERT_EQ(messages.size(), 7u);
    // The bottom text comes before the body here, unlike in the control list. The base's four
    // texts precede these, hence the index i + 4 below.
    const std::pair<const char*, const char*> kinds[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Performing Actions: "},
        {"IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},
        {"IDS_CTRL_SCROLLTEXT_BODY", ""},
    };
    EXPECT_EQ(messages[3].m_strID, "IDS_CTRL_BUTTON_CANCEL");
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(messages[i + 4].m_strID, kinds[i].first);
        EXPECT_EQ(messages[i + 4].m_strText, kinds[i].second);
    }
}

TEST(ScrollingTextProgressScreen, FormsAreTheProgressBasesAndVersionOne)
{
    const CFixedControlKinds kinds;
    CFakeDocument document;
    CVYXScreenScrollingTextProgress screen;
    screen.SetDocument(&document);
    screen.m_strName = "Working";
    AddDefaultTable(screen);
    std::string base;
    {
        CArchive ar(base);
        // Qualified so that only the base's part is written; the screen's whole form must then be
        // these bytes followed by a 1 in four bytes.
        screen.CVYXProgressScreenBase::Serialize(ar);
    }
    const std::string bytes = StoreBytes(screen);
    EXPECT_EQ(bytes, base + HexToBytes("01000000"));
    CVYXScreenScrollingTextProgress fromBytes;
    fromBytes.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    EXPECT_EQ(KindXml(screen),
              "<Screen>\r\n<IsWhileInstallingMode>0</IsWhileInstallingMode>\r\n</Screen>\r\n");
    const std::string xml = ScreenXml(screen);
    CVYXScreenScrollingTextProgress fromXml;
    fromXml.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(ScreenXml(fromXml), xml);
}

TEST(ScrollingTextProgressScreen, LayoutKeepsHalfTheAreaForTheBody)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    CFakeCtrlHost host;
    struct Case {
        const char* label;
        std::string top, bottom;
        // In the last case the texts want 132 + 55, but 217 - 108 - 2 * 5 leaves 99. Cut to 55
        // each they are still 11 over, so each loses 6 and keeps 49. The top text ends at 79 + 49
        // = 128, the bottom one starts at 296 - 49 = 247, and the body gets 133 to 242, which is
        // 109 high.
        CRect topRect, bottomRect, bodyRect;
    };
    // Control area (15, 79, 482, 296): 217 high, 108 kept for the body.
    const Case cases[] = {
        {"defaults", "Performing Actions: ", "", {15, 79, 482, 90}, {15, 296, 482, 296},
         {15, 95, 482, 291}},
        {"short texts", "Top", Lines(2), {15, 79, 482, 90}, {15, 274, 482, 296},
         {15, 95, 482, 269}},
        // 132 and 55 high: the top text loses 77 to match the bottom one, then both lose 6.
        {"tall texts", Lines(12), Lines(5), {15, 79, 482, 128}, {15, 247, 482, 296},
         {15, 133, 482, 242}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new screen for each case, so that neither texts nor rectangles carry over.
        CVYXScreenScrollingTextProgress screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(screen.FindControlByID(203)->GetRect(), c.topRect);
        EXPECT_EQ(screen.FindControlByID(204)->GetRect(), c.bottomRect);
        EXPECT_EQ(Body(screen).GetRect(), c.bodyRect);
    }
}

TEST(ScrollingTextProgressScreen, LayoutGivesTextsAndKeepsABodyTextAlreadySet)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 0);
    CFakeTextMeasurer measurer;
    CFakeCtrlHost host;
    CVYXScreenScrollingTextProgress screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // The layout replaces the variable in the text, so the body shows its value and not its name.
    screen.GetLanguageSelector().SetText("IDS_CTRL_SCROLLTEXT_BODY", "Updating %ProductName%");
    screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", "&Bottom");
    auto& bottom = dynamic_cast<CVYXCtrlStaticText&>(*screen.FindControlByID(204));
    // Switched on so that the layout has something to undo; the ampersand itself stays in the
    // text.
    bottom.SetMnemonic(true);
    // With an empty body the layout takes the text from the table; the second layout below finds
    // one already set and leaves it.
    Body(screen).SetText("");
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Body(screen).GetText(), "Updating Ravolin");
    EXPECT_EQ(bottom.GetText(), "&Bottom");
    EXPECT_FALSE(bottom.HasMnemonic());

    Body(screen).SetText("Copying files");
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Body(screen).GetText(), "Copying files");
    // One line of bottom text: the body ends 5 pixels above it.
    const CRect placed = Body(screen).GetRect();
    // The bottom text takes 285 to 296, so the body's lower edge is 280 instead of the 291 it has
    // above an empty one.
    EXPECT_EQ(placed, (CRect{15, 95, 482, 280}));

    // Without a live parent nothing is given or placed.
    CFakeCtrlHost dead;
    dead.m_bAlive = false;
    // The body is emptied and the screen size below differs from before, so a layout that went on
    // would show in the text or in the rectangle.
    Body(screen).SetText("");
    screen.Layout(&dead, true, {0, 0, 640, 480}, 0);
    EXPECT_EQ(Body(screen).GetText(), "");
    EXPECT_EQ(Body(screen).GetRect(), placed);
}
