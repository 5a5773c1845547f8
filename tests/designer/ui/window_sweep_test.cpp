// The sweep of the screen designer's windows: the "Screen Properties" sheet of every kind of
// screen, each of its pages swept with real right-clicks and keys, then ended with Esc.
#include "foundation/ui/no_frame_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "designer/ui/screen_props_launcher.h"
#include "foundation/ui/screen_props_page_factory.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/placed_window_sweeps.h"

#include <cstdio>
#include <wx/bookctrl.h>

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"screen_props_buttons_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 66, .textBoxes = 4}},
    {"screen_props_buttons_1", {.windows = 1, .keys = 32, .textBoxes = 1}},
    {"screen_props_buttons_2", {.windows = 1, .rightClicks = 2, .keys = 25}},
    {"screen_props_buttons_3", {.windows = 1, .menus = 1, .rightClicks = 1, .keys = 25}},
    {"screen_props_buttons_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_check_boxes_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 59, .textBoxes = 3}},
    {"screen_props_check_boxes_1", {.windows = 1, .keys = 32, .textBoxes = 1}},
    {"screen_props_check_boxes_2", {.windows = 1, .rightClicks = 2, .keys = 25}},
    {"screen_props_check_boxes_3", {.windows = 1, .menus = 1, .rightClicks = 1, .keys = 25}},
    {"screen_props_check_boxes_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_combo_boxes_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 47, .textBoxes = 2}},
    {"screen_props_combo_boxes_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_combo_boxes_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_combo_boxes_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_combo_boxes_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_custom_0", {.windows = 1, .menus = 7, .rightClicks = 6, .keys = 36}},
    {"screen_props_custom_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_custom_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_custom_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_custom_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_edit_fields_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 47, .textBoxes = 2}},
    {"screen_props_edit_fields_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_edit_fields_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_edit_fields_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_edit_fields_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_install_folder_0", {.windows = 1, .keys = 89, .textBoxes = 7}},
    {"screen_props_install_folder_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_install_folder_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_install_folder_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_install_folder_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_license_0", {.windows = 1, .keys = 59, .textBoxes = 3}},
    {"screen_props_license_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_license_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_license_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_license_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_list_box_0", {.windows = 1, .keys = 59, .textBoxes = 3}},
    {"screen_props_list_box_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_list_box_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_list_box_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_list_box_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_progress_bars_0", {.windows = 1, .keys = 86, .textBoxes = 7}},
    {"screen_props_progress_bars_1", {.windows = 1, .keys = 74, .textBoxes = 5}},
    {"screen_props_progress_bars_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_progress_bars_3", {.windows = 1, .menus = 1, .rightClicks = 9, .keys = 44, .textBoxes = 1}},
    {"screen_props_progress_bars_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_radio_buttons_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 68, .textBoxes = 4}},
    {"screen_props_radio_buttons_1", {.windows = 1, .keys = 32, .textBoxes = 1}},
    {"screen_props_radio_buttons_2", {.windows = 1, .rightClicks = 2, .keys = 25}},
    {"screen_props_radio_buttons_3", {.windows = 1, .menus = 1, .rightClicks = 1, .keys = 25}},
    {"screen_props_radio_buttons_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_scrolling_text_0", {.windows = 1, .keys = 41, .textBoxes = 1}},
    {"screen_props_scrolling_text_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_scrolling_text_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_scrolling_text_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_scrolling_text_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_scrolling_text_progress_0", {.windows = 1, .keys = 43, .textBoxes = 2}},
    {"screen_props_scrolling_text_progress_1", {.windows = 1, .keys = 74, .textBoxes = 5}},
    {"screen_props_scrolling_text_progress_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_scrolling_text_progress_3", {.windows = 1, .menus = 1, .rightClicks = 9, .keys = 44, .textBoxes = 1}},
    {"screen_props_scrolling_text_progress_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_shortcut_folder_0", {.windows = 1, .keys = 78, .textBoxes = 6}},
    {"screen_props_shortcut_folder_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_shortcut_folder_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_shortcut_folder_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_shortcut_folder_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screen_props_static_text_0", {.windows = 1, .keys = 43, .textBoxes = 2}},
    {"screen_props_static_text_1", {.windows = 1, .keys = 104, .textBoxes = 8}},
    {"screen_props_static_text_2", {.windows = 1, .rightClicks = 2, .keys = 26}},
    {"screen_props_static_text_3", {.windows = 1, .menus = 1, .rightClicks = 11, .keys = 44, .textBoxes = 1}},
    {"screen_props_static_text_esc", {.keys = 1, .dialogsEnded = 1}},
};

// Fixture whose members put a real text measurer and the preview services in place before SetUp
// runs. SweepSheet drives one sheet at a time, and m_Sweep gathers the counts. GoogleTest builds a
// new fixture object for each test, so the counts and the printed summary cover one shard, not the
// whole table.
class DesignerWindowSweep : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the page factory is emptied before it is filled, so
        // the sheets get just the pages registered here, whatever an earlier test in the same
        // process left behind.
        ScreenPropsTest::SetUp();
        CScreenPropsPageFactory::Clear();
        RegisterScreenPropsPages();
        // Answers true for whatever topic is asked, without opening anything, so a help key
        // pressed by the sweep brings up no window of its own.
        m_Help = [](const std::string&) { return true; };
        // The scope is built from m_Help, so the handler has to be assigned before this line and
        // must outlive the scope.
        m_HelpScope.emplace(m_Help);
    }
    void TearDown() override
    {
        CScreenPropsPageFactory::Clear();
        m_HelpScope.reset();
        ScreenPropsTest::TearDown();
        // Comes after the base teardown, so that events queued while the test's objects were being
        // taken down are waited for here and do not run into the next test.
        UiTest::WaitForQueuedEvents();
        std::printf("designer sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // Sweeps each page of the sheet inside its modal loop, then presses Esc; the launcher's result.
    int SweepSheet(CVYXScreenBase& screen, const std::string& name)
    {
        // Takes the place of the launcher's modal step: the launcher hands over the sheet, and the
        // value returned here goes back to it. The name is captured by value because the queued
        // lambda below needs its own copy; the sheet is captured by reference, which holds because
        // the lambda runs while ShowModal is still on the stack.
        const CScreenPropsLauncher::ModalRunner runner = [this, name](CScreenPropsPropertySheet& sheet) {
            // Must be queued before ShowModal, which does not return until the sheet ends.
            // CallAfter leaves the lambda to the event loop, so it runs inside the modal loop with
            // the sheet on screen.
            sheet.CallAfter([this, name, &sheet] {
                wxBookCtrlBase* book = sheet.GetBookCtrl();
                for (size_t i = 0; i < book->GetPageCount(); ++i) {
                    // A book shows one page at a time, so the page is selected first; the sweep
                    // sends real input, which a hidden page could not take.
                    book->SetSelection(i);
                    // The page number completes the key into kFloors: page 2 of the buttons sheet
                    // is swept as "screen_props_buttons_2". A new page or a changed page order
                    // therefore needs its entries in that table changed too.
                    EXPECT_TRUE(m_Sweep.Sweep(book->GetPage(i), name + "_" + std::to_string(i)));
                }
                // Ends the modal loop, so it has to be the last step; without it ShowModal would
                // wait on and the test would hang. The name goes in without a page number, and the
                // table's entries for this step end in "_esc".
                EXPECT_TRUE(m_Sweep.EndWithEsc(sheet, name));
            });
            return sheet.ShowModal();
        };
        // Has to be in place before Run, and the runner is a named local above it so that it
        // outlives the scope that refers to it.
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        // One object stands in for both of the launcher's services, hence it is passed twice
        // below.
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
        // Read on each call, thus after the caller has added the screen that is about to be
        // edited.
        launcher.m_aScreenNames = ScreenNames();
        // Blocks until the queued sweep has ended the sheet.
        return launcher.Run(&screen, nullptr);
    }

    // Declared ahead of the scope that refers to it: members are built in this order and destroyed
    // in reverse, so the measurer outlives its scope. The preview services below follow the same
    // rule.
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    // Shared by every sheet of a test, so its counts add up over all the kinds of one shard.
    UiTest::CPlacedWindowSweeps m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    // Optional because the scope can only be made in SetUp, once the handler has been assigned;
    // TearDown drops it by hand while m_Help is still alive.
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// One row of the sweep: the screen type to create and the name it is swept under.
struct SKind {
    int32_t type;
    // Serves both as the new screen's name and, behind "screen_props_", as the stem of the keys in
    // kFloors, so renaming a kind means renaming its entries there.
    const char* name;
};

// Two shards of kinds, so that CI runs them side by side.
const SKind kKinds[] = {
    {kScreenStaticText, "static_text"},       {kScreenScrollingText, "scrolling_text"},
    {kScreenInstallFolder, "install_folder"}, {kScreenSelectShortcutFolder, "shortcut_folder"},
    {kScreenEditFields, "edit_fields"},       {kScreenLicenseAgreement, "license"},
    {kScreenProgressBars, "progress_bars"},   {kScreenRadioButtons, "radio_buttons"},
    {kScreenComboBoxes, "combo_boxes"},       {kScreenCheckBoxes, "check_boxes"},
    {kScreenScrollingTextProgress, "scrolling_text_progress"}, {kScreenListBox, "list_box"},
    {kScreenButtons, "buttons"},              {kScreenCustom, "custom"},
};

// The parameter is the index of the first kind the shard takes.
class DesignerWindowSweepShard : public DesignerWindowSweep, public testing::WithParamInterface<int> {};

TEST_P(DesignerWindowSweepShard, EveryPageOfEachKindsSheetTakesMenusKeysAndTextAndEscEndsIt)
{
    // Must equal the number of values given to the instantiation below: with 3 here and only 0 and
    // 1 there, the kinds at 2, 5, 8 and 11 would be skipped without a failure.
    const size_t shards = 2;
    // Steps through the table by the number of shards. Shard 0 takes indices 0, 2, 4 up to 12
    // (static_text to buttons), shard 1 takes 1, 3, 5 up to 13 (scrolling_text to custom), seven
    // kinds each.
    for (size_t i = static_cast<size_t>(GetParam()); i < std::size(kKinds); i += shards) {
        SCOPED_TRACE(kKinds[i].name);
        CVYXScreenBase& screen = AddKindScreen(kKinds[i].type, kKinds[i].name);
        // Esc has to come back through the launcher as a cancel. EXPECT rather than ASSERT lets
        // the remaining kinds be swept after one fails.
        EXPECT_EQ(SweepSheet(screen, std::string("screen_props_") + kKinds[i].name), CScreenPropsLauncher::kResultCancel);
    }
    // Keeps the test from passing without having swept anything, as it would if the loop had no
    // kind to visit.
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

// These values are the starting indices, so they must run from 0 to one less than the shard count
// in the test.
INSTANTIATE_TEST_SUITE_P(Shards, DesignerWindowSweepShard, testing::Values(0, 1));

} // namespace
