// The sweep of the builder's windows: every page of the "Build Settings" sheet, each page of the
// publish wizard (the building status once a build has ended), the "Upload Test" dialog and the
// small name and key dialogs, each swept with real right-clicks and keys and then ended with Esc.
#include "app/settings_sheet_pages.h"
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/publish_wizard.h"
#include "builder/ui/publish_wizard_building_status.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "builder/ui/upload_test_dlg.h"
#include "foundation/build_run_flag.h"
#include "project/bc_var.h"
#include "project/upload_location.h"
#include "screens/screen_model_kinds.h"
#include "screens/session_var_list.h"
#include "shell/publish_wizard_build.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/ui/placed_window_sweeps.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/project/test_design_doc.h"

#include <cstdio>
#include <filesystem>
#include <wx/bookctrl.h>

namespace fs = std::filesystem;

namespace {

constexpr auto kSweepBuildTimeout = std::chrono::seconds(90);

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"build_settings_0", {.windows = 1, .keys = 52, .textBoxes = 3}},
    {"build_settings_1", {.windows = 1, .menus = 1, .rightClicks = 3, .keys = 32}},
    {"build_settings_2", {.windows = 1, .rightClicks = 1, .keys = 27}},
    {"build_settings_3", {.windows = 1, .keys = 27}},
    {"build_settings_4", {.windows = 1, .keys = 39}},
    {"build_settings_5", {.windows = 1, .keys = 32, .textBoxes = 1}},
    {"build_settings_esc", {.keys = 1, .dialogsEnded = 1}},
    {"new_encryption_key", {.windows = 1, .keys = 36, .textBoxes = 1}},
    {"new_encryption_key_esc", {.keys = 1, .dialogsEnded = 1}},
    {"new_server_files_prefix", {.windows = 1, .keys = 35, .textBoxes = 1}},
    {"new_server_files_prefix_esc", {.keys = 1, .dialogsEnded = 1}},
    {"new_session_variable", {.windows = 1, .keys = 43, .textBoxes = 2}},
    {"new_session_variable_esc", {.keys = 1, .dialogsEnded = 1}},
    {"publish_wizard_0", {.windows = 1, .keys = 47, .textBoxes = 3}},
    {"publish_wizard_0_esc", {.keys = 1, .dialogsEnded = 1}},
    {"publish_wizard_1", {.windows = 1, .menus = 1, .rightClicks = 3, .keys = 26}},
    {"publish_wizard_1_esc", {.keys = 1, .dialogsEnded = 1}},
    {"publish_wizard_2", {.windows = 1, .keys = 28}},
    {"publish_wizard_2_esc", {.keys = 1, .dialogsEnded = 1}},
    {"rename_session_variable", {.windows = 1, .keys = 35, .textBoxes = 1}},
    {"rename_session_variable_esc", {.keys = 1, .dialogsEnded = 1}},
    {"upload_test", {.windows = 1, .keys = 27}},
    {"upload_test_esc", {.keys = 1, .dialogsEnded = 1}},
};

class BuilderWindowSweep : public DesignDocTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        RegisterScreenModelKinds();
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        m_Help = [](const std::string&) { return true; };
        m_HelpScope.emplace(m_Help);
        CRVBuildData& data = m_doc->ProjectData().m_BuildData;
        data.m_aUploadLocations.push_back(CopyLocation("Site"));
        data.m_aVars.push_back(std::make_unique<CBCVar>("#VERSION#", "1.0"));
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        CSettingsSheetPageFactory::Clear();
        m_HelpScope.reset();
        m_pSample.reset();
        DesignDocTest::TearDown();
        UiTest::WaitForQueuedEvents();
        std::printf("builder sweep: %s\n", m_Sweep.Summary().c_str());
    }

    std::unique_ptr<CUploadLocation> CopyLocation(const std::string& id)
    {
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = id;
        location->m_nUploadMethod = CUploadLocation::MethodCopy;
        location->m_strLocation = P("uploads");
        fs::create_directories(location->m_strLocation);
        return location;
    }

    void SweepBuildSettings()
    {
        const CSettingsSheetRunner::ModalRunner runner = [this](CQMResizePropSheet& sheet) {
            sheet.CallAfter([this, &sheet] {
                wxBookCtrlBase* book = sheet.GetBookCtrl();
                for (size_t i = 0; i < book->GetPageCount(); ++i) {
                    book->SetSelection(i);
                    EXPECT_TRUE(m_Sweep.Sweep(book->GetPage(i), "build_settings_" + std::to_string(i)));
                }
                EXPECT_TRUE(m_Sweep.EndWithEsc(sheet, "build_settings"));
            });
            return sheet.ShowModal();
        };
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        EXPECT_FALSE(CSettingsSheetRunner::Run(nullptr, *m_doc, noFrame, ESettingsSheet::kBuildSettings, 0));
    }

    // The wizard over the sample project, moved on to its page'th page (the building status once
    // the build has ended) and swept there. Its keys may move it on and start a build (Alt+N,
    // Alt+U): a build started is let end before Esc.
    void SweepPublishWizard(int page)
    {
        OpenSample("sample_" + std::to_string(page));
        CNoFrameServices noFrame;
        CPublishWizardBuild::Run(*m_pSample, m_wizardOpen, [&](CRVBuildData& copy) {
            return CPublishWizard::RunPublishWizard(nullptr, *m_pSample, &copy, noFrame, noFrame, [&](CPublishWizard& wizard) {
                wizard.CallAfter([&] { SweepWizardPage(wizard, page); });
                return wizard.RunWizard();
            });
        });
    }

    void SweepWizardPage(CPublishWizard& wizard, int page)
    {
        const std::string name = "publish_wizard_" + std::to_string(page);
        for (int i = 0; i < page; ++i)
            wizard.Press(wxID_FORWARD);
        CPublishWizardBuildingStatus* building = wizard.GetBuildingPage();
        const auto built = [building] { return building->HasBuilt(); };
        if (page == 2) {
            EXPECT_TRUE(UiTest::WaitFor(built, kSweepBuildTimeout)) << name;
        }
        EXPECT_TRUE(m_Sweep.Sweep(wizard.GetShownPage(), name));
        if (wizard.GetShownPage() == building) {
            EXPECT_TRUE(UiTest::WaitFor(built, kSweepBuildTimeout)) << name;
        }
        EXPECT_TRUE(m_Sweep.EndWithEsc(wizard, name));
    }

    void OpenSample(const std::string& folderName)
    {
        const fs::path folder = P(folderName);
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", folder, fs::copy_options::recursive);
        m_pSample = std::make_unique<CTestDesignDoc>();
        m_pSample->SetBuildRunningAsker(m_wizardOpen.Asker());
        ASSERT_TRUE(m_pSample->OnOpenDocument((folder / "Sample Product.rv2").string()));
        CRVBuildData& build = m_pSample->ProjectData().m_BuildData;
        build.m_aUploadLocations.clear();
        build.m_aUploadLocations.push_back(CopyLocation("Local Folder"));
        m_pSample->SetModifiedFlag(false);
    }

    // Shows the dialog modally, sweeps it inside its loop and ends it with Esc, once after is
    // true; the dialog's end code.
    int SweepModal(wxDialog& dialog, const std::string& name, const std::function<bool()>& after = {})
    {
        dialog.CallAfter([&] {
            EXPECT_TRUE(m_Sweep.Sweep(&dialog, name));
            if (after) {
                EXPECT_TRUE(UiTest::WaitFor(after, kSweepBuildTimeout)) << name;
            }
            EXPECT_TRUE(m_Sweep.EndWithEsc(dialog, name));
        });
        return dialog.ShowModal();
    }

    void SweepUploadTest()
    {
        CUploadTestDlg dialog(nullptr, nullptr, *CopyLocation("Site"));
        // The test runs on a worker from the moment the dialog shows, and the sweep meanwhile;
        // Esc while it runs only asks it to stop, so Esc waits for its end; then Esc is OK, the
        // one button left.
        EXPECT_EQ(SweepModal(dialog, "upload_test", [&dialog] { return dialog.HasTestEnded(); }), wxID_OK);
    }

    void SweepNameDialogs()
    {
        CNewEncryptionKeyDlg key(nullptr);
        EXPECT_EQ(SweepModal(key, "new_encryption_key"), wxID_CANCEL);
        CNewServerFilesPrefixDlg prefix(nullptr);
        prefix.m_strPrefix = "myproduct";
        EXPECT_EQ(SweepModal(prefix, "new_server_files_prefix"), wxID_CANCEL);
        CSessionVarList variables;
        variables.SetVar("%ProductName%", "Product", 1);
        CNewSessionVariableDlg add(nullptr);
        add.m_pVariables = &variables;
        EXPECT_EQ(SweepModal(add, "new_session_variable"), wxID_CANCEL);
        CRenameSessionVariableDlg rename(nullptr);
        rename.m_strName = "%Old%";
        EXPECT_EQ(SweepModal(rename, "rename_session_variable"), wxID_CANCEL);
    }

    CBuildRunFlag m_wizardOpen; // outlives the sample, which asks it
    std::unique_ptr<CDesignDoc> m_pSample;
    UiTest::CPlacedWindowSweeps m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// Two shards, which CI runs side by side.
constexpr int kShards = 2;

TEST_P(BuilderWindowSweep, EveryWindowTakesMenusKeysAndTextAndEscEndsIt)
{
    const UiTest::SweepSteps cases = {
        {"build_settings", [this] { SweepBuildSettings(); }},
        {"publish_wizard_output", [this] { SweepPublishWizard(0); }},
        {"publish_wizard_upload", [this] { SweepPublishWizard(1); }},
        {"publish_wizard_building", [this] { SweepPublishWizard(2); }},
        {"upload_test", [this] { SweepUploadTest(); }},
        {"name_dialogs", [this] { SweepNameDialogs(); }},
    };
    UiTest::RunShard(cases, GetParam(), kShards);
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, BuilderWindowSweep, testing::Range(0, kShards));

} // namespace
