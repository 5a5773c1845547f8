// The sweep of the screen preview: each kind's gallery screen on a preview canvas with the real
// control windows, swept with real right-clicks and keys; the screen keeps its frame afterwards.
#include "screen_ui_fixture.h"

#include "screens/ui/screen_canvas.h"
#include "tests/support/ui/placed_window_sweeps.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"screen_preview_Buttons", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_Check_Boxes", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_Combo_Boxes", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_Custom", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_Edit_Fields", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_License_Agreement", {.windows = 1, .rightClicks = 8, .keys = 34}},
    {"screen_preview_List_Box", {.windows = 1, .rightClicks = 6, .keys = 32}},
    {"screen_preview_Progress_Bars", {.windows = 1, .rightClicks = 4, .keys = 30}},
    {"screen_preview_Radio_Buttons", {.windows = 1, .rightClicks = 5, .keys = 31}},
    {"screen_preview_Scrolling_Text", {.windows = 1, .rightClicks = 6, .keys = 32}},
    {"screen_preview_Scrolling_Text_Progress", {.windows = 1, .rightClicks = 3, .keys = 29}},
    {"screen_preview_Select_Install_Folder", {.windows = 1, .rightClicks = 6, .keys = 41, .textBoxes = 1}},
    {"screen_preview_Select_Shortcut_Folder", {.windows = 1, .rightClicks = 8, .keys = 42, .textBoxes = 1}},
    {"screen_preview_Static_Text", {.windows = 1, .rightClicks = 5, .keys = 31}},
};

class ScreensWindowSweep : public ScreenUiFixture, public testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        ScreenUiFixture::TearDown();
        // The sweep's leftover queued work runs before the summary.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the sweep's queued work never ran";
        std::printf("screens sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // The screen on a preview canvas of a frame of its own, swept; the frame is closed after.
    void SweepPreview(const std::string& kind)
    {
        std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen(kind);
        ASSERT_NE(screen, nullptr) << kind;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Preview", wxPoint(40, 40));
        auto* canvas = new CScreenCanvas(frame, CScreenCanvas::EMode::Preview, CScreenCanvas::ControlWindows());
        frame->SetClientSize(canvas->GetSize());
        frame->Show();
        canvas->ShowScreen(screen.get());
        std::string name = "screen_preview_" + kind;
        std::replace(name.begin(), name.end(), ' ', '_');
        EXPECT_TRUE(m_Sweep.Sweep(canvas, name));
        canvas->ShowScreen(nullptr);
        frame->Destroy();
        ASSERT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
    }

    UiTest::CPlacedWindowSweeps m_Sweep{kFloors};
};

// Two shards, which CI runs side by side.
constexpr size_t kShards = 2;

TEST_P(ScreensWindowSweep, EveryKindsPreviewTakesMenusKeysAndText)
{
    const std::vector<std::string> kinds = KindNames();
    ASSERT_FALSE(kinds.empty());
    for (size_t i = static_cast<size_t>(GetParam()); i < kinds.size(); i += kShards) {
        SCOPED_TRACE(kinds[i]);
        SweepPreview(kinds[i]);
    }
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, ScreensWindowSweep, testing::Values(0, 1));

} // namespace
