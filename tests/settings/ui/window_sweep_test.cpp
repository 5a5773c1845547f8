// The sweep of the settings windows: each settings sheet with every page its page factory gives
// it, the project wizard with every page in its page order, the update server editor of each
// kind and the script file properties. Each is swept with real right-clicks and keys inside its
// own loop and ended with Esc, then opened once more and ended with Enter.
#include "foundation/ui/no_frame_services.h"
#include "app/project_wizard_window_services.h"
#include "app/settings_sheet_pages.h"
#include "project/project_template_data.h"
#include "project/server_file_location.h"
#include "screens/screen_model_kinds.h"
#include "settings/new_project_wizard.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"
#include "settings/ui/project_wizard_page.h"
#include "settings/ui/script_file_props_dlg.h"
#include "settings/ui/update_server_editor.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <cstdio>
#include <wx/frame.h>

using End = UiTest::CWindowSweep::EEnd;

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"build_settings_0", {.windows = 1, .keys = 52, .textBoxes = 3}},
    {"build_settings_1", {.windows = 1, .menus = 1, .rightClicks = 3, .keys = 32}},
    {"build_settings_2", {.windows = 1, .rightClicks = 1, .keys = 27}},
    {"build_settings_3", {.windows = 1, .keys = 27}},
    {"build_settings_4", {.windows = 1, .keys = 39}},
    {"build_settings_5", {.windows = 1, .keys = 32, .textBoxes = 1}},
    {"build_settings_enter", {.keys = 1}},
    {"build_settings_esc", {.keys = 1, .dialogsEnded = 1}},
    {"languages_0", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 33}},
    {"languages_enter", {.keys = 1}},
    {"languages_esc", {.keys = 1, .dialogsEnded = 1}},
    {"project_settings_0", {.windows = 1, .menus = 1, .rightClicks = 3, .keys = 32}},
    {"project_settings_1", {.windows = 1, .rightClicks = 1, .keys = 27}},
    {"project_settings_2", {.windows = 1, .rightClicks = 1, .keys = 33}},
    {"project_settings_3", {.windows = 1, .keys = 57, .textBoxes = 2}},
    {"project_settings_4", {.windows = 1, .keys = 25}},
    {"project_settings_enter", {.keys = 1}},
    {"project_settings_esc", {.keys = 1, .dialogsEnded = 1}},
    {"project_wizard_0", {.windows = 1, .keys = 47, .textBoxes = 3}},
    {"project_wizard_1", {.windows = 1, .keys = 31}},
    {"project_wizard_2", {.windows = 1, .keys = 26}},
    {"project_wizard_3", {.windows = 1, .rightClicks = 4, .keys = 26}},
    {"project_wizard_4", {.windows = 1, .keys = 26}},
    {"project_wizard_5", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_6", {.windows = 1, .keys = 47, .textBoxes = 3}},
    {"project_wizard_7", {.windows = 1, .keys = 61, .textBoxes = 5}},
    {"project_wizard_8", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_9", {.windows = 1, .keys = 26}},
    {"project_wizard_10", {.windows = 1, .keys = 61, .textBoxes = 5}},
    {"project_wizard_11", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_12", {.windows = 1, .keys = 26}},
    {"project_wizard_13", {.windows = 1, .keys = 40, .textBoxes = 2}},
    {"project_wizard_14", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_15", {.windows = 1, .keys = 47, .textBoxes = 3}},
    {"project_wizard_16", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_17", {.windows = 1, .keys = 26}},
    {"project_wizard_18", {.windows = 1, .keys = 26}},
    {"project_wizard_19", {.windows = 1, .keys = 33, .textBoxes = 1}},
    {"project_wizard_20", {.windows = 1, .keys = 47, .textBoxes = 3}},
    {"project_wizard_21", {.windows = 1, .keys = 61, .textBoxes = 5}},
    {"project_wizard_22", {.windows = 1, .keys = 40, .textBoxes = 2}},
    {"project_wizard_23", {.windows = 1, .rightClicks = 4, .keys = 26}},
    {"project_wizard_24", {.windows = 1, .keys = 25}},
    {"project_wizard_enter", {.keys = 1}},
    {"project_wizard_esc", {.keys = 1, .dialogsEnded = 1}},
    {"resources_0", {.windows = 1, .rightClicks = 4, .keys = 29}},
    {"resources_1", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 32}},
    {"resources_enter", {.keys = 1}},
    {"resources_esc", {.keys = 1, .dialogsEnded = 1}},
    {"script_file_props", {.windows = 1, .keys = 36, .textBoxes = 1}},
    {"script_file_props_enter", {.keys = 1, .dialogsEnded = 1}},
    {"script_file_props_esc", {.keys = 1, .dialogsEnded = 1}},
    {"update_server_0_0", {.windows = 1, .keys = 62, .textBoxes = 4}},
    {"update_server_0_enter", {.keys = 1}},
    {"update_server_0_esc", {.keys = 1, .dialogsEnded = 1}},
    {"update_server_1_0", {.windows = 1, .keys = 62, .textBoxes = 4}},
    {"update_server_1_enter", {.keys = 1}},
    {"update_server_1_esc", {.keys = 1, .dialogsEnded = 1}},
    {"update_server_2_0", {.windows = 1, .keys = 76, .textBoxes = 6}},
    {"update_server_2_enter", {.keys = 1}},
    {"update_server_2_esc", {.keys = 1, .dialogsEnded = 1}},
    {"update_server_3_0", {.windows = 1, .keys = 43, .textBoxes = 2}},
    {"update_server_3_enter", {.keys = 1}},
    {"update_server_3_esc", {.keys = 1, .dialogsEnded = 1}},
};

// Sets up a design document, the registered settings pages and a parent frame, then opens each
// window through SweepAndEnd. One sweep object serves the whole test, adding up its counts and
// holding the floors. A floor's key is the name passed to SweepAndEnd, followed by a page number
// where the window has pages, or by "_esc" or "_enter" for the way it ended: "resources" leads to
// "resources_0", "resources_1", "resources_esc" and "resources_enter". Renaming a window or
// reordering its pages therefore means changing the table as well.
class SettingsWindowSweep : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        RegisterScreenModelKinds();
        // Registration starts from an empty factory, so pages left by an earlier test cannot add
        // to a sheet and shift the page numbers the floors rely on.
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        // Help asked for during the sweep ends here and opens no window of its own.
        m_Help = [](const std::string&) { return true; };
        m_HelpScope.emplace(m_Help);
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Settings", wxPoint(40, 40), wxSize(500, 400));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        m_pFrame->Destroy();
        m_HelpScope.reset();
        CSettingsSheetPageFactory::Clear();
        DesignDocTest::TearDown();
        // The frame's deletion was only queued by Destroy, so the queued events are run before the
        // next test starts.
        UiTest::WaitForQueuedEvents();
        // Printed on good runs too, which gives the figures to measure new floors from.
        std::printf("settings sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // Sweeps the dialog that open() shows and ends it with Esc; then ends the next one with Enter.
    void SweepAndEnd(const std::function<void()>& open, const std::string& name,
                     UiTest::CWindowSweep::PageShower pages = {})
    {
        SCOPED_TRACE(name);
        // The callback is run once here and once more below, so it must build a fresh window on
        // each call. The page shower is moved into this first run, as the second only ends the
        // window and needs no pages.
        EXPECT_TRUE(m_Sweep.SweepNextModal(open, name, End::kEsc, std::move(pages)));
        EXPECT_TRUE(m_Sweep.EndNextModal(open, name, End::kEnter));
    }

    wxFrame* m_pFrame = nullptr;
    CNoFrameServices m_NoFrame;
    // Shared by all windows of one test, so the counts checked at the end of the test are totals.
    UiTest::CWindowSweep m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// The parameter picks a group of windows, which lets the test runner run the groups as separate
// tests.
class SettingsWindowSweepShard : public SettingsWindowSweep, public testing::WithParamInterface<int> {};

struct SSheet {
    ESettingsSheet sheet;
    const char* name;
};

// The names are the first part of the keys in the floor table and must match it.
const SSheet kSheets[] = {
    {ESettingsSheet::kProjectSettings, "project_settings"},
    {ESettingsSheet::kResources, "resources"},
    {ESettingsSheet::kLanguages, "languages"},
    {ESettingsSheet::kBuildSettings, "build_settings"},
};

// The wizard's pages in its page order, each shown as the wizard shows it.
wxWindow* WizardPage(wxDialog& dialog, size_t index)
{
    // Past the last page the answer is null without a failure. The floor table numbers the pages 0
    // to 24, so index 25 is the first to end here.
    if (index >= kWizardPageOrder.size())
        return nullptr;
    // A cast to a reference throws on any other dialog, so this function fits the wizard only.
    auto& wizard = dynamic_cast<CProjectWizardDlg&>(dialog);
    CProjectWizardPage* page = wizard.FindPage(kWizardPageOrder[index]);
    // An ASSERT needs a function returning void, so the failure is recorded here and the null is
    // handled by hand.
    EXPECT_NE(page, nullptr) << kWizardPageOrder[index];
    if (!page)
        return nullptr;
    if (wizard.GetShownPage() != page)
        wizard.ShowPage(page, true);
    // Makes sure that the counts go to the page named by the index and not to one the wizard
    // stayed on.
    EXPECT_EQ(wizard.GetShownPage(), page) << kWizardPageOrder[index];
    return page;
}

} // namespace

// Shard 0 takes the settings sheets, the script file properties and the server editors; the other
// shard takes the wizard with its long row of pages.
TEST_P(SettingsWindowSweepShard, EveryWindowTakesMenusKeysAndTextAndEscOrEnterEndsIt)
{
    if (GetParam() == 0) {
        for (const SSheet& sheet : kSheets) {
            // Stops the test at once, as a sheet without pages leaves nothing to sweep.
            ASSERT_TRUE(CSettingsSheetPageFactory::HasPages(sheet.sheet)) << sheet.name;
            // Capturing the loop variable by reference is fine because SweepAndEnd makes both
            // calls before it returns.
            SweepAndEnd([this, &sheet] { CSettingsSheetRunner::Run(m_pFrame, *m_doc, m_NoFrame, sheet.sheet, 0); },
                        sheet.name);
        }
        SweepAndEnd([this] {
            // Built inside the callback, so the run ended with Enter does not start from what the
            // sweep typed into the first dialog.
            CScriptFilePropsDlg dialog(m_pFrame);
            dialog.m_strPath = "Scripts/global.lua";
            dialog.ShowModal();
        }, "script_file_props");

        // All records are made before the first editor opens, because each editor is given the
        // whole list for its check of names.
        std::vector<std::unique_ptr<CServerFileLocation>> servers;
        for (const int32_t type : {CServerFileLocation::TypeHTTP, CServerFileLocation::TypeHTTPS,
                                   CServerFileLocation::TypeFTP, CServerFileLocation::TypeLAN}) {
            auto server = std::make_unique<CServerFileLocation>();
            // The type number makes each title different. With equal titles the editor would
            // refuse OK, and Enter could not end the sheet.
            server->m_strTitle = "Server " + std::to_string(type);
            server->m_nLocationType = type;
            // Filled in for every kind, because an empty location is refused as well.
            server->m_strLocation = "host.example.com/updates/";
            servers.push_back(std::move(server));
        }
        for (const auto& server : servers) {
            // The type number becomes part of the floor key: type 2 uses "update_server_2_0",
            // "update_server_2_esc" and "update_server_2_enter". The Esc run comes first, so the
            // record is still as made above when the Enter run opens it.
            SweepAndEnd([this, &servers, &server] { CUpdateServerEditor(servers).Edit(server.get(), m_pFrame); },
                        "update_server_" + std::to_string(server->m_nLocationType));
        }
    } else {
        // The sheet, the answers and the templates live outside the callback, so both wizards are
        // given the same objects.
        CProjectWizardSheet sheet;
        CProjectWizardAnswers answers;
        CNewProjectWizard([this] { return m_doc.get(); }).ExchangeLanguages(answers, true);
        answers.m_strTheme = m_doc->GetProjectThemeName();
        // Left empty, so the wizard is swept with no project templates to offer.
        ProjectTemplateList templates;
        SweepAndEnd([&] {
            CProjectWizardDlg wizard(m_pFrame, *m_doc, sheet, answers, templates, ProjectWizardWindowServices());
            wizard.Run();
        }, "project_wizard", WizardPage);
    }
    // Fails a shard that reached no window at all, even if no single sweep reported a failure.
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

// 0 selects the first branch and 1 the wizard. Any further value would only sweep the wizard
// again, so a new group needs its own branch in the test.
INSTANTIATE_TEST_SUITE_P(Shards, SettingsWindowSweepShard, testing::Values(0, 1));
