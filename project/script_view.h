#pragma once
// The script view as the project document sees it: one tab per open script, each with its
// editor. The script editing subsystem implements it; until then the document has no view and
// every script-tab operation takes its "no view" path. Tab names compare without regard to case.
#include "foundation/scoped_service.h"

#include <cstdint>
#include <string>
#include <vector>

class CQMEvent;

class IScriptView {
public:
    virtual ~IScriptView() = default;

    virtual int GetScriptTabCount() const = 0;
    // The selected tab, or -1.
    virtual int GetSelectedScriptTab() const = 0;
    // Selects the tab at the index (within range).
    virtual void SelectScriptTab(int index) = 0;
    // The caption of the tab at the index; empty when out of range.
    virtual std::string GetScriptTabCaption(int index) const = 0;
    // The script object the tab edits (not owned), or null.
    virtual CQMEvent* GetScriptTabScript(int index) const = 0;

    // Opens a tab with an editor for the script at the index.
    virtual void OpenScriptTab(CQMEvent* script, int index) = 0;
    // Closes the tab of that script object (names may differ in letter case from the caption).
    virtual void CloseScriptTab(const CQMEvent* script) = 0;
    // The tab of that script object takes the script's present name as its caption.
    virtual void RenameScriptTab(const CQMEvent* script) = 0;
    // The script text held by the tab of that name, empty when there is none.
    virtual std::string GetScriptTabText(const std::string& name) const = 0;
    virtual void CloseAllScriptTabs() = 0;

    // The bookmarked line numbers of the editor of the tab at the index.
    virtual std::vector<uint32_t> GetEditorBookmarks(int index) const = 0;
    // Gives the editor of the selected tab the keyboard focus when both exist as windows.
    virtual void FocusActiveEditor() = 0;
    // Refreshes the view after the document changed beneath it.
    virtual void OnDocumentUpdated() = 0;

    // Checks every tab's script, last tab first; the first that does not compile is selected
    // with its error shown: false. True when all compile (or there are no tabs).
    virtual bool SyntaxCheckAllScripts() = 0;
    // Every editor takes the catalogue anew (plug-ins or includes changed).
    virtual void ReloadActionTemplates() = 0;
    virtual void SetUndoLimitAll(int levels) = 0;
    // Every editor takes the preference ShowDialogActionsOnMainScripts.
    virtual void ApplyDialogActionsPreference() = 0;
    // The main frame's shortcuts changed: the editors take them as their hot keys.
    virtual void OnShortcutsChanged() = 0;
};

// The script view the design environment shows (the design document host offers it to the
// document), or null. A view installs itself while it exists; views are destroyed when the
// toolkit gets round to it, not in the order they were made, so a view going removes itself only
// while it is the one installed.
IScriptView* InstalledScriptView();
// Installs the view (nullptr: none). The caller keeps ownership.
void InstallScriptView(IScriptView* view);

template <>
struct ServiceSeam<IScriptView> {
    static IScriptView* Installed() { return InstalledScriptView(); }
    static void Install(IScriptView* service) { InstallScriptView(service); }
};
