// Where the help window opens beside the window help was asked from: whole inside the display's
// work area on the small and the usual screens, beside the opener where there is room.
#include "foundation/ui/help_window_placement.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

namespace {

// Gives "500,100 700x480" for a rectangle at 500,100, so a failed comparison shows position and
// size at a glance.
std::string Text(const wxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

} // namespace

TEST(HelpWindowPlacementTest, OpensBesideTheOpenerAndWholeOnTheScreenNeverOverItsButtons)
{
    const wxRect small(0, 0, 1366, 768);
    const wxRect usual(0, 0, 1600, 1000);
    const wxRect panelled(0, 30, 1366, 738);
    const wxSize help(700, 480);
    constexpr int kNone = 100000; // an opener without buttons
    // With room on the right, x is the opener's right edge: 100 + 400 = 500. On the left only, it
    // is 900 - 700 = 200. The wide dialog on the small screen has 222 free on either side, so the
    // window overlaps it at 1366 - 700 = 666, ending at 24 + 480 = 504, above the buttons at 700.
    // Where the overlap would reach the buttons, the size gives way: 480 wide in the roomier left
    // side, or 700 high.
    const struct {
        const char* what;
        wxRect area;
        wxRect opener;
        // A screen coordinate like the opener's y, not an offset within the opener.
        int buttonsTop;
        wxSize size;
        wxRect expected;
    } cases[] = {
        {"room on the right", small, {100, 100, 400, 300}, 360, help, {500, 100, 700, 480}},
        {"room on the left only", small, {900, 50, 400, 300}, 310, help, {200, 50, 700, 480}},
        {"a wide dialog on the small screen", small, {222, 24, 922, 720}, 700, help, {666, 24, 700, 480}},
        {"a wide dialog on the usual screen", usual, {339, 140, 922, 720}, 820, help, {900, 140, 700, 480}},
        {"an opener low on the screen", usual, {100, 800, 300, 150}, 910, help, {400, 520, 700, 480}},
        {"a maximised main window", panelled, {0, 30, 1366, 738}, kNone, help, {666, 30, 700, 480}},
        {"a help window larger than the screen", small, {100, 100, 400, 300}, 360, {1500, 900}, {500, 0, 866, 768}},
        {"an opener partly off the screen", small, {-300, -50, 400, 300}, 210, help, {100, 0, 700, 480}},
        {"an opener past the right edge", usual, {1500, 300, 400, 300}, 560, help, {800, 300, 700, 480}},
        {"shrunk to fit the roomier side", small, {480, 100, 440, 400}, 460, help, {0, 100, 480, 480}},
        {"a tall help window over a full-height dialog", small, {233, 10, 900, 740}, 700, {700, 900}, {666, 0, 700, 700}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const wxRect placed = CHelpWindowPlacement::Beside(test.opener, test.size, test.area, test.buttonsTop);
        EXPECT_EQ(Text(placed), Text(test.expected));
        EXPECT_TRUE(test.area.Contains(placed)) << Text(placed);
        // The strip from the top of the buttons to the opener's last row. GetBottom() is
        // inclusive, hence the + 1: 399 - 360 + 1 = 40 rows. With kNone the height is negative and
        // the strip intersects nothing.
        const wxRect buttons(test.opener.x, test.buttonsTop, test.opener.width,
                             test.opener.GetBottom() - test.buttonsTop + 1);
        EXPECT_FALSE(placed.Intersects(buttons)) << "over the opener's buttons";
    }
}
