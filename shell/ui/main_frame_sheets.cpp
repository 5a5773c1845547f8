// The main frame's settings sheets and the Preferences dialog.
#include "shell/ui/main_frame.h"

#include "project/design_doc.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/preferences.h"
#include "shell/preferences_apply.h"
#include "shell/ui/preferences_dlg.h"
#include "shell/ui/preferences_pages.h"
#include "foundation/ui/frame_services.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"

// Connects menu commands to the settings sheets and runs the Preferences dialog on a scratch copy
// of the preferences. Each table row pairs a command with a sheet and a page index, and gets a
// handler only when the page factory has that page, so kProjectTheme opens page 2 of
// kProjectSettings. Build settings go through ShowBuildSettings, which hands the sheet runner a
// pointer to m_nLastBuildSettingsPage, while ShowPreferences keeps its own last page.
void CMainFrame::InstallSheetHandlers()
{
    using namespace MainFrameCommand;
    m_Commands.Install(kEditPreferences, [this] { ShowPreferences(); });
    const struct {
        int m_nCommand;
        ESettingsSheet m_eSheet;
        int m_nPage;
    } commands[] = {
        {kProjectServers, ESettingsSheet::kProjectSettings, 0},
        {kProjectSessionVariables, ESettingsSheet::kProjectSettings, 1},
        {kProjectTheme, ESettingsSheet::kProjectSettings, 2},
        {kProjectOptions, ESettingsSheet::kProjectSettings, 3},
        {kProjectAdvanced, ESettingsSheet::kProjectSettings, 4},
        {kProjectPlugins, ESettingsSheet::kResources, 0},
        {kProjectIncludes, ESettingsSheet::kResources, 1},
        {kProjectLanguages, ESettingsSheet::kLanguages, 0},
    };
    for (const auto& command : commands) {
        if (!CSettingsSheetPageFactory::HasPage(command.m_eSheet, command.m_nPage))
            continue;
        // The handler runs after this function has returned and its table is gone, so sheet and
        // page are captured by value.
        const ESettingsSheet sheet = command.m_eSheet;
        const int page = command.m_nPage;
        m_Commands.Install(command.m_nCommand, [this, sheet, page] {
            CSettingsSheetRunner::Run(this, m_Doc, Services(), sheet, page);
        });
    }
    // The lambda captures this, so the last page is read when the command runs, not when the
    // handler is installed.
    if (CSettingsSheetPageFactory::HasPages(ESettingsSheet::kBuildSettings))
        m_Commands.Install(kPublishSettings, [this] { ShowBuildSettings(m_nLastBuildSettingsPage); });
}

void CMainFrame::ShowBuildSettings(int page)
{
    CSettingsSheetRunner::Run(this, m_Doc, Services(), ESettingsSheet::kBuildSettings, page,
                              &m_nLastBuildSettingsPage);
}

void CMainFrame::ShowPreferences()
{
    CPreferences& prefs = m_Doc.Environment().Preferences();
    prefs.Load();
    // The pages work on this copy, so Cancel leaves the loaded preferences as they were; only the
    // OK branch hands the copy to Apply.
    CPreferences edited = prefs;
    CPreferencesDlg dialog(this);
    CPreferencesPages pages(edited, m_Doc.GetLanguageMapList());
    pages.AddTo(dialog);
    dialog.SetStartPage(m_nLastPreferencesPage);
    if (dialog.ShowModal() == wxID_OK) {
        m_nLastPreferencesPage = dialog.GetStartPage();
        CPreferencesApply::Apply(m_Doc, edited, [this](int minutes) { m_Life.SetAutosaveTimer(minutes); });
        m_Bars.ApplyThemes();
    }
    m_Doc.SetFocusToActiveScript();
}
