// The sweep of the screen designer's windows beside the "Screen Properties" sheet: the screens
// pane with its context menu, "Screen Gallery", "Add to Gallery", the new theme name, and the
// properties dialog of each kind of control on a custom screen, each swept with real right-clicks
// and keys and then ended with Esc.
#include "app/screen_preview_window_services.h"
#include "designer/ui/add_to_gallery_dlg.h"
#include "designer/ui/run_custom_control_prop_dlg.h"
#include "designer/ui/screen_gallery_dlg.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/theme_name_dlg.h"
#include "screens/control_factory.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "screens/vyx_screen_custom.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/placed_window_sweeps.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdio>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kDialogFloors = {
    {"control_0", {.windows = 1, .keys = 39, .textBoxes = 1}},
    {"control_0_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_1", {.windows = 1, .keys = 39, .textBoxes = 1}},
    {"control_1_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_2", {.windows = 1, .keys = 46, .textBoxes = 1}},
    {"control_2_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_3", {.windows = 1, .keys = 68, .textBoxes = 4}},
    {"control_3_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_4", {.windows = 1, .keys = 39, .textBoxes = 1}},
    {"control_4_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_5", {.windows = 1, .keys = 55, .textBoxes = 2}},
    {"control_5_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_6", {.windows = 1, .keys = 43, .textBoxes = 1}},
    {"control_6_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_7", {.windows = 1, .keys = 50, .textBoxes = 2}},
    {"control_7_esc", {.keys = 1, .dialogsEnded = 1}},
    {"control_8", {.windows = 1, .keys = 44, .textBoxes = 1}},
    {"control_8_esc", {.keys = 1, .dialogsEnded = 1}},
    {"gallery_0", {.windows = 1, .rightClicks = 5, .keys = 33}},
    {"gallery_0_esc", {.keys = 1, .dialogsEnded = 1}},
    {"gallery_1", {.windows = 1, .keys = 44, .textBoxes = 2}},
    {"gallery_1_esc", {.keys = 1, .dialogsEnded = 1}},
    {"gallery_2", {.windows = 1, .keys = 36, .textBoxes = 1}},
    {"gallery_2_esc", {.keys = 1, .dialogsEnded = 1}},
    {"screens_pane", {.windows = 1, .rightClicks = 1, .keys = 38}},
};

// Sweeps each modal dialog that opens while it lives, inside the dialog's loop, then presses Esc.
class CModalSweep : public wxModalDialogHook {
public:
    CModalSweep(UiTest::CPlacedWindowSweeps& sweep, std::string name) : m_Sweep(sweep), m_strName(std::move(name))
    {
        Register();
    }
    ~CModalSweep() override { Unregister(); }
    int m_nSwept = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A dialog that a key of the swept one opens is the sweep's to close.
        if (m_bSweeping)
            return wxID_NONE;
        m_bSweeping = true;
        const std::string name = m_strName + "_" + std::to_string(m_nSwept++);
        dialog->CallAfter([this, dialog, name] {
            EXPECT_TRUE(m_Sweep.Sweep(dialog, name));
            m_bSweeping = false;
            EXPECT_TRUE(m_Sweep.EndWithEsc(*dialog, name));
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    UiTest::CPlacedWindowSweeps& m_Sweep;
    std::string m_strName;
    bool m_bSweeping = false;
};

class DesignerDialogsWindowSweep : public ScreenPropsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_Help = [](const std::string&) { return true; };
        m_HelpScope.emplace(m_Help);
    }
    void TearDown() override
    {
        m_HelpScope.reset();
        ScreenPropsTest::TearDown();
        UiTest::WaitForQueuedEvents();
        std::printf("designer dialogs sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // The client screens pane in a frame of its own, over the project's screens.
    void SweepScreensPane()
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Screens", wxPoint(40, 40), wxSize(320, 420));
        auto* pane = new CScreenManagerWnd(frame, m_doc.get(), CScreenPanelModel::kClientPane, m_NoFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        pane->Reload();
        pane->SelectFirstScreen();
        EXPECT_TRUE(m_Sweep.Sweep(pane, "screens_pane"));
        frame->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    void SweepGalleryDialogs()
    {
        CModalSweep sweep(m_Sweep, "gallery");
        CScreenGalleryDlg gallery(nullptr, m_doc.get());
        EXPECT_EQ(gallery.ShowModal(), wxID_CANCEL);
        CAddToGalleryDlg add(nullptr, m_doc.get(), "Welcome", "The first screen");
        EXPECT_EQ(add.ShowModal(), wxID_CANCEL);
        CThemeNameDlg theme(nullptr, m_doc->Environment().Themes());
        EXPECT_EQ(theme.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(sweep.m_nSwept, 3);
    }

    // Each kind of control placed on a custom screen, its properties dialog opened as a double
    // click in the layout editor opens it.
    void SweepControlDialogs()
    {
        auto& custom = static_cast<CVYXScreenCustom&>(AddKindScreen(kScreenCustom, "Custom"));
        CModalSweep sweep(m_Sweep, "control");
        int kinds = 0;
        for (int32_t type : {kCtrlButton, kCtrlStaticText, kCtrlScrollingText, kCtrlComboBox, kCtrlRadioButton,
                             kCtrlEditField, kCtrlProgressBar, kCtrlCheckBox, kCtrlListBox}) {
            SCOPED_TRACE(type);
            std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(type);
            ASSERT_NE(control, nullptr);
            CVYXCtrlBase* added = control.get();
            custom.AddControl(std::move(control));
            EXPECT_FALSE(RunCustomControlPropDlg(nullptr, *m_doc, *added, custom));
            ++kinds;
        }
        EXPECT_EQ(sweep.m_nSwept, kinds);
    }

    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
    CNoFrameServices m_NoFrame;
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    UiTest::CPlacedWindowSweeps m_Sweep{kDialogFloors};
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// Two shards, which CI runs side by side.
constexpr int kShards = 2;

TEST_P(DesignerDialogsWindowSweep, EveryDialogTakesMenusKeysAndTextAndEscEndsIt)
{
    const UiTest::SweepSteps cases = {
        {"screens_pane", [this] { SweepScreensPane(); }},
        {"control_dialogs", [this] { SweepControlDialogs(); }},
        {"gallery_dialogs", [this] { SweepGalleryDialogs(); }},
    };
    UiTest::RunShard(cases, GetParam(), kShards);
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, DesignerDialogsWindowSweep, testing::Values(0, 1));

} // namespace
