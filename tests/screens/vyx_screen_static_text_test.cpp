/*
 * Checks a screen that puts a heading, which may be hidden, over a body text. Layout gives both
 * controls their texts with variables expanded, then measures the heading to find where the body
 * starts. Without a parent the texts are still set but the rectangles are not. The fake measurer
 * is not passed to a screen or a host: it takes effect by existing, so it must be constructed
 * before Layout is called.
 */
#include "screens/vyx_screen_static_text.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_static_text.h"

#include <gtest/gtest.h>

namespace {

CVYXCtrlStaticText& Text(CVYXScreenBase& screen, int32_t nID)
{
    auto* text = dynamic_cast<CVYXCtrlStaticText*>(screen.FindControlByID(nID));
    EXPECT_NE(text, nullptr) << nID;
    return *text;
}

} // namespace

TEST(StaticTextScreen, ResetMakesTheBodyAndTheHeading)
{
    CFakeDocument document;
    CVYXScreenStaticText screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 100);
    EXPECT_EQ(screen.GetScreenTypeName(), "Static Text");
    ASSERT_EQ(screen.GetControls().size(), 6u);
    // The body comes before the heading in the control list, the tab order and the messages,
    // although the heading is placed above it.
    EXPECT_EQ(screen.GetControls()[4]->GetID(), 200);
    EXPECT_EQ(screen.GetControls()[5]->GetID(), 300);
    CVYXCtrlStaticText& body = Text(screen, 200);
    CVYXCtrlStaticText& heading = Text(screen, 300);
    EXPECT_FALSE(body.m_bIsHeading);
    EXPECT_TRUE(heading.m_bIsHeading);
    for (CVYXCtrlStaticText* text : {&body, &heading}) {
        EXPECT_TRUE(text->IsVisible());
        EXPECT_TRUE(text->IsEnabled());
        EXPECT_FALSE(text->HasMnemonic());
    }
    EXPECT_EQ(body.GetTabOrder(), 1);
    EXPECT_EQ(heading.GetTabOrder(), 2);

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_EQ(messages[6].m_strID, "IDS_CTRL_BUTTON_HELP");
    EXPECT_EQ(messages[7].m_strID, "IDS_CTRL_STATICTEXT_BODY");
    EXPECT_EQ(messages[7].m_strText, "Your text goes here.");
    EXPECT_EQ(messages[8].m_strID, "IDS_CTRL_HEADINGTEXT_BODY");
    EXPECT_EQ(messages[8].m_strText, "Title");
}

// The heading font is 14 points bold (19 pixels high in the fake measurer); the control area is
// (15, 79, 482, 296).
TEST(StaticTextScreen, LayoutPutsTheHeadingOverTheBody)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    CFakeCtrlHost host;
    std::string tall = "a";
    // Counts from 1 because the first line is already there; 11 more make 12.
    for (int i = 1; i < 12; ++i)
        tall += "\r\na";
    struct Case {
        const char* label;
        std::string heading;
        bool bHeadingVisible;
        CRect headingRect, bodyRect;
    };
    // The body begins 5 pixels under the heading: 79 + 19 = 98, then 103. A hidden heading takes
    // neither height nor gap, so the body starts at 79. The area is 296 - 79 = 217 pixels high,
    // less than the 228 of the tall heading, which is why that one is cut off at 296.
    const Case cases[] = {
        {"one line", "Title", true, {15, 79, 482, 98}, {15, 103, 482, 296}},
        {"hidden heading", "Title", false, {0, 0, 0, 0}, {15, 79, 482, 296}},
        // 12 lines, 228 high: the heading ends at the area's bottom, the body below it.
        {"taller than the area", tall, true, {15, 79, 482, 296}, {15, 301, 482, 296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenStaticText screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        screen.GetLanguageSelector().SetText("IDS_CTRL_HEADINGTEXT_BODY", c.heading);
        Text(screen, 300).SetVisible(c.bHeadingVisible);
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(Text(screen, 300).GetRect(), c.headingRect);
        EXPECT_EQ(Text(screen, 200).GetRect(), c.bodyRect);
        // The heading gets its text even when it is hidden and left without a rectangle.
        EXPECT_EQ(Text(screen, 300).GetText(), c.heading);
        EXPECT_EQ(Text(screen, 200).GetText(), "Your text goes here.");
    }
}

TEST(StaticTextScreen, LayoutWithoutAParentGivesTextsButMeasuresNothing)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 0);
    CFakeTextMeasurer measurer;
    CVYXScreenStaticText screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BODY", "Welcome to %ProductName%");
    // Switched on so that the check below can show the layout switching it off, even with a null
    // parent.
    Text(screen, 200).SetMnemonic(true);
    screen.Layout(nullptr, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Text(screen, 200).GetText(), "Welcome to Ravolin");
    EXPECT_FALSE(Text(screen, 200).HasMnemonic());
    EXPECT_EQ(Text(screen, 300).GetRect(), CRect{});
    EXPECT_EQ(Text(screen, 200).GetRect(), CRect{});

    // A measurer that cannot measure leaves the rectangles as they are.
    measurer.m_bFail = true;
    CFakeCtrlHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Text(screen, 300).GetRect(), CRect{});
}
