#include "screens/ctrl_window_factory.h"

#include "fake_document.h"
#include "fake_screen_host.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The kinds whose windows the host's factory makes, besides the four input kinds (tested with
// their own fakes): on a host that keeps the windowless factory none gets a window, and each
// still takes state changes.
TEST(CtrlWindowFactory, KindsWorkOnWithoutWindows)
{
    CFakeDocument document;
    CFakeScreenHost host;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    std::vector<std::unique_ptr<CVYXCtrlBase>> controls;
    controls.push_back(std::make_unique<CVYXCtrlListBox>());
    controls.push_back(std::make_unique<CVYXCtrlProgressBar>());
    controls.push_back(std::make_unique<CVYXCtrlRadioButton>());
    controls.push_back(std::make_unique<CVYXCtrlScrollingText>());
    controls.push_back(std::make_unique<CVYXCtrlGroupBox>());
    for (const auto& control : controls) {
        EXPECT_FALSE(control->Create(&host, &screen, {}, {})) << control->GetType();
        EXPECT_EQ(control->GetWindow(), nullptr) << control->GetType();
        control->SetEnabled(false);
        control->SetVisible(false);
        EXPECT_FALSE(control->IsEnabled()) << control->GetType();
        EXPECT_FALSE(control->IsVisible()) << control->GetType();
    }
    auto* radio = static_cast<CVYXCtrlRadioButton*>(controls[2].get());
    EXPECT_EQ(radio->GetIdealSize(&host, &screen), CSize{}); // nothing to measure with
}

TEST(CtrlWindowFactory, WindowlessFactoryAnswersNothing)
{
    CFakeScreenHost host;
    ICtrlWindowFactory& windows = host.CtrlWindows();
    CSize extent{7, 8};
    EXPECT_FALSE(windows.MeasureText({}, "text", extent));
    EXPECT_EQ(extent, (CSize{7, 8}));
    uint32_t nBackground = 1, nBar = 2;
    EXPECT_FALSE(windows.IsAppThemed());
    EXPECT_FALSE(windows.GetThemeProgressColors(nBackground, nBar));
    EXPECT_EQ(nBackground, 1u);
    EXPECT_EQ(nBar, 2u);
    EXPECT_EQ(windows.GetBorderWidth(), 0);
}

} // namespace
