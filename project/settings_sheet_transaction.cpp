/*
 * Makes the in-place edits of a settings sheet revocable as a whole. The constructor writes the
 * sheet's lists into a string, and then either Commit keeps the edits or Rollback reads the string
 * back. SerializeLists does both the writing and the reading, following the archive's direction,
 * so the two agree on order. The project is held by reference and must outlive the transaction.
 */
#include "project/settings_sheet_transaction.h"

#include "foundation/archive.h"
#include "foundation/mem_file.h"
#include "project/design_doc.h"
#include "project/script_view.h"
#include "project/screen_designer_hooks.h"

#include <algorithm>

CSettingsSheetTransaction::CSettingsSheetTransaction(CDesignDoc& doc, ESettingsSheet sheet)
    : m_doc(doc), m_eSheet(sheet)
{
    // The pages edit the project in place: an undo base left for later must show it as it was.
    doc.TakeDeferredCheckpoint();
    {
        // The archive exists only within this block, so it is gone before Rollback can open the
        // snapshot for reading.
        CArchive ar(m_strSnapshot);
        SerializeLists(ar);
    }
    if (sheet == ESettingsSheet::kProjectSettings)
        m_strOldTheme = doc.GetProjectThemeName();
    // The snapshot holds these names too, but only in archived form; Commit needs them as a list
    // it can compare.
    if (sheet == ESettingsSheet::kResources)
        m_aOldPlugins = doc.ClientData().m_aPluginNames;
}

// The lists of the sheet in its order; loading empties each list before reading it.
void CSettingsSheetTransaction::SerializeLists(CArchive& ar)
{
    CRVBuildData& build = m_doc.ProjectData().m_BuildData;
    const auto list = [&ar](auto& records) {
        if (ar.IsStoring()) {
            ar.WriteObjectList(records);
            return;
        }
        records.clear();
        ar.ReadObjectList(records);
    };
    // The sheet is fixed at construction, so Rollback takes the same case that wrote the snapshot.
    // A list added to a case is thereby both saved and restored.
    switch (m_eSheet) {
    case ESettingsSheet::kProjectSettings:
        list(m_doc.ClientData().m_aServerFileLocations);
        m_doc.SessionVars().Serialize(ar);
        list(build.m_aVars);
        break;
    case ESettingsSheet::kResources:
        m_doc.IncludeList().Serialize(ar);
        ar.ExchangeStringList(m_doc.ClientData().m_aPluginNames);
        break;
    case ESettingsSheet::kLanguages:
        list(m_doc.Languages().List());
        break;
    case ESettingsSheet::kBuildSettings:
        list(build.m_aVars);
        list(build.m_aUploadLocations);
        break;
    }
}

void CSettingsSheetTransaction::Commit()
{
    // Theme and language changes rewrite screens, so they run before SaveCheckpoint; run later,
    // their results would be absent from the checkpoint taken for this OK.
    if (m_eSheet == ESettingsSheet::kProjectSettings)
        ApplyThemeWhenRenamed();
    if (m_eSheet == ESettingsSheet::kLanguages) {
        m_doc.Languages().RefreshScreenLanguageTexts();
        ScreenDesignerHooks().OnScreensChangedOutsidePanes();
    }
    m_doc.SaveCheckpoint();
    m_doc.SetModifiedFlag();
    if (m_eSheet == ESettingsSheet::kResources)
        ReloadPluginsWhenChanged();
}

bool CSettingsSheetTransaction::Rollback(std::string* error)
{
    // The theme name is not in the snapshot, so it is put back separately, and even when reading
    // the lists fails.
    if (m_eSheet == ESettingsSheet::kProjectSettings)
        m_doc.SetProjectThemeName(m_strOldTheme);
    CMemFile file(m_strSnapshot);
    CArchive ar(file, CArchive::load);
    SerializeLists(ar);
    if (ar.IsOk())
        return true;
    // By now the lists have been cleared for reading, so on failure they may be only partly
    // filled. The error text is optional.
    if (error)
        *error = ar.GetError();
    return false;
}

bool CSettingsSheetTransaction::PluginNamesChanged(const std::vector<std::string>& before,
                                                   const std::vector<std::string>& after)
{
    if (before.size() != after.size())
        return true;
    // For example, A and B against B and A is unchanged, while A and B against A and C is changed
    // because B is not found.
    return std::any_of(before.begin(), before.end(), [&after](const std::string& name) {
        return std::find(after.begin(), after.end(), name) == after.end();
    });
}

void CSettingsSheetTransaction::ApplyThemeWhenRenamed()
{
    if (m_doc.GetProjectThemeName() == m_strOldTheme)
        return;
    m_doc.Environment().Themes().ApplyProjectTheme(m_doc, "");
    ScreenDesignerHooks().OnProjectThemeChanged();
}

void CSettingsSheetTransaction::ReloadPluginsWhenChanged()
{
    if (!PluginNamesChanged(m_aOldPlugins, m_doc.ClientData().m_aPluginNames))
        return;
    // The templates are loaded first, because the view is then told to reload them. There may be
    // no design view, in which case only the loading happens.
    m_doc.Environment().ActionTemplates().LoadPluginActions(m_doc.ClientData().m_aPluginNames,
                                                            m_doc.Environment().Plugins());
    if (IScriptView* view = m_doc.GetDesignView())
        view->ReloadActionTemplates();
}
