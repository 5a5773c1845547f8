// The sweep of the main frame as the program puts it together, over the sample project: its
// script view, screens panes and preview (shard 0 with the client screens in front, shard 1 with
// the server screens), every accelerator of its menus and every key of its shortcut table.
#include "tests/shell/ui/shortcut_table_keys.h"
#include "tests/app/ui/composed_frame_test.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <memory>
#include <wx/accel.h>

namespace fs = std::filesystem;

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"app_frame_0", {.windows = 1, .menus = 11, .rightClicks = 6, .keys = 80, .textBoxes = 1, .accelerators = 32}},
    {"app_frame_1", {.windows = 1, .menus = 11, .rightClicks = 6, .keys = 80, .textBoxes = 1, .accelerators = 32}},
};

class AppWindowSweepShard : public ComposedFrameTest, public testing::WithParamInterface<int> {
protected:
    AppWindowSweepShard() : ComposedFrameTest("app sweep \xC3\xA9") {}

    void SetUp() override
    {
        StartSession();
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp / "project",
                 fs::copy_options::recursive);
        m_Help = [](const std::string&) { return true; };
        m_HelpScope.emplace(m_Help);
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp / "project" / "Sample Product.rv2").string()));
        ASSERT_TRUE(ShowFrame());
    }

    void TearDown() override
    {
        ComposedFrameTest::TearDown();
        m_HelpScope.reset();
        std::printf("app sweep: %s\n", m_Sweep.Summary().c_str());
    }

    UiTest::CWindowSweep m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

} // namespace

TEST_P(AppWindowSweepShard, TheComposedFrameTakesMenusKeysAndText)
{
    using namespace MainFrameCommand;
    m_pFrame->Panes().ShowPane(GetParam() == 0 ? MainFramePane::kClientScreens : MainFramePane::kServerScreens, true);
    m_pFrame->Panes().ShowPane(MainFramePane::kOutput, true);
    m_Sweep.SetCommandKeys(ShortcutTableKeys(m_pFrame->Bars().GetShortcuts()));
    EXPECT_TRUE(m_Sweep.Sweep(m_pFrame, "app_frame_" + std::to_string(GetParam())));
    EXPECT_GT(m_Sweep.Counts().accelerators, 0);
    EXPECT_TRUE(m_pFrame->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Shards, AppWindowSweepShard, testing::Values(0, 1));
