/*
 * Carries edited preferences into the running program and then saves them. Apply works by
 * comparing old with new, so whatever it needs from the old values is taken before the assignment
 * replaces them. The steps after the assignment read the new values, and Save comes last so that a
 * changed update date is stored as well.
 */
#include "shell/preferences_apply.h"

#include "foundation/app_context.h"
#include "foundation/create_folder_tree.h"
#include "foundation/native_path.h"
#include "project/design_doc.h"
#include "project/script_view.h"
#include "foundation/preferences.h"

#include <filesystem>
#include <system_error>

namespace {

void ApplyUndoLevels(CDesignDoc& doc, int levels)
{
    // Negative levels become 0 here, because the cast would otherwise turn them into an enormous
    // limit.
    const size_t wanted = levels > 0 ? static_cast<size_t>(levels) : 0;
    doc.SetMaxLevels(wanted);
    if (IScriptView* view = doc.GetDesignView())
        view->SetUndoLimitAll(levels);
}

void PrepareFolder(const std::string& oldFolder, const std::string& newFolder)
{
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; such a check counts as "does not
    // exist", so creation is attempted.
    if (newFolder != oldFolder && !newFolder.empty() && !std::filesystem::exists(ToNativePath(newFolder), error))
        CreateFolderTree(newFolder);
    AppContext().WriteProfileString("Preferences", "FolderLocation", newFolder);
}

} // namespace

std::optional<int> CPreferencesApply::AutosaveTimerChange(bool wasEnabled, int oldInterval, bool isEnabled,
                                                          int newInterval)
{
    if (!isEnabled)
        return 0;
    // Staying on at 10 minutes gives no value, so the running timer is not restarted; going from
    // 10 to 5 gives 5.
    if (!wasEnabled || oldInterval != newInterval)
        return newInterval;
    return std::nullopt;
}

void CPreferencesApply::Apply(CDesignDoc& doc, const CPreferences& edited, const SetAutosaveTimer& setAutosaveTimer)
{
    CPreferences& prefs = doc.Environment().Preferences();
    // Must run before the assignment below, after which old and new intervals would be equal and
    // no change would be seen.
    const std::optional<int> timer =
        AutosaveTimerChange(prefs.m_bAutoSaveEnabled != 0, prefs.m_nAutoSaveInterval,
                            edited.m_bAutoSaveEnabled != 0, edited.m_nAutoSaveInterval);
    // An empty callback is allowed and simply leaves the timer alone.
    if (timer && setAutosaveTimer)
        setAutosaveTimer(*timer);
    const std::string oldFolder = prefs.m_strPreferencesXMLLocation;
    const bool updatesWereOff = prefs.m_bUpdateEnabled == 0;
    prefs = edited;
    ApplyUndoLevels(doc, prefs.m_nUndoRedoLevels);
    if (IScriptView* view = doc.GetDesignView())
        view->ApplyDialogActionsPreference();
    PrepareFolder(oldFolder, prefs.m_strPreferencesXMLLocation);
    // Only the switch from off to on resets the date, so the update interval counts from today; an
    // OK with updates already on keeps the date in the edited copy.
    if (updatesWereOff && prefs.m_bUpdateEnabled)
        prefs.m_nJulianLastUpdateDate = GetJulianDayToday();
    prefs.Save();
}
