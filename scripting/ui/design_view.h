#pragma once
// The main frame's centre: the script view. One tab per project script (the client data's
// scripts, then the server data's), each an editor whose every edit goes into its script at once
// and marks the document modified. The view routes the Edit menu (focused screens panel, else
// the active editor), runs the Script and editor commands of the main menu and the Quick Scripts
// list's templates on the active editor, and checks all scripts before a build.
#include "project/script_view.h"
#include "scripting/edit_command_router.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class IFrameServices;
class CMainFrameCommandTable;
class CQMCodeEditorWnd;
class CQMEvent;
class CScriptTabControl;

// One tab: its editor window (a page of the tab bar) and its script (the document's).
struct CCodeViewData {
    CQMCodeEditorWnd* m_pEditor = nullptr;
    CQMEvent* m_pScript = nullptr;
};

class CDesignView : public wxPanel, public IScriptView {
public:
    // The Edit menu's commands (routed) and the commands the active editor runs.
    static const std::vector<int>& EditCommands();
    static const std::vector<int>& EditorCommands();

    // When the view first shows the document's scripts: at once, or at the first
    // OnDocumentUpdated (a frame built before its project is opened, which then reports the
    // document changed, would otherwise make the tabs of the empty document first).
    enum class EFirstFill { kNow, kAtDocumentUpdate };

    // frame: the frame's help, commands and project opening for the editors, which outlives the
    // view; commands: the main frame's table, which gets the view's handlers (null: none).
    CDesignView(wxWindow* parent, CDesignDoc& doc, IFrameServices& frame, CMainFrameCommandTable* commands,
                EFirstFill firstFill = EFirstFill::kNow);
    ~CDesignView() override;

    // The focused screens panel's edit target, when it has one (the screens panel gives it).
    void SetFocusedPanelQuery(CEditCommandRouter::TargetQuery query) { m_FocusedPanel = std::move(query); }

    CScriptTabControl* GetTabs() const { return m_pTabs; }
    CQMCodeEditorWnd* GetActiveEditor() const;
    CQMCodeEditorWnd* GetEditor(int index) const;
    const CEditCommandRouter& GetRouter() const { return m_Router; }
    // Copies the frame's shortcuts into the editors' hot keys (after Customize, every editor).
    void CopyShortcutsToEditors();
    // The editors' hot keys back into the frame's shortcuts (after Editor Settings).
    void CopyHotKeysToShortcuts();

    // ---- IScriptView ----
    int GetScriptTabCount() const override;
    int GetSelectedScriptTab() const override;
    void SelectScriptTab(int index) override;
    std::string GetScriptTabCaption(int index) const override;
    CQMEvent* GetScriptTabScript(int index) const override;
    void OpenScriptTab(CQMEvent* script, int index) override;
    void CloseScriptTab(const CQMEvent* script) override;
    void RenameScriptTab(const CQMEvent* script) override;
    std::string GetScriptTabText(const std::string& name) const override;
    void CloseAllScriptTabs() override;
    std::vector<uint32_t> GetEditorBookmarks(int index) const override;
    void FocusActiveEditor() override;
    void OnDocumentUpdated() override;
    bool SyntaxCheckAllScripts() override;
    void ReloadActionTemplates() override;
    void SetUndoLimitAll(int levels) override;
    void ApplyDialogActionsPreference() override;
    void OnShortcutsChanged() override { CopyShortcutsToEditors(); }

private:
    void InstallCommands();
    void SetupEditor(CQMCodeEditorWnd& editor, CQMEvent& script);
    void OnEditorTextChanged();
    bool RefuseSwitch(int current, int wanted);
    int FindTab(const CQMEvent* script) const;
    void RemoveTab(size_t index);
    bool SameScripts(const std::vector<CQMEvent*>& scripts) const;
    // The tabs become one per script, in that order, keeping the editors of scripts kept.
    void MatchTabsTo(const std::vector<CQMEvent*>& scripts);
    void MoveTab(size_t from, size_t to);
    // A kept tab takes its script's present name, and its text when the document replaced it.
    void KeepTab(size_t index);

    CDesignDoc& m_Doc;
    IFrameServices& m_Frame;
    CMainFrameCommandTable* m_pCommands;
    CScriptTabControl* m_pTabs = nullptr;
    std::vector<CCodeViewData> m_aTabs;
    bool m_bRebuilding = false;
    CEditCommandRouter::TargetQuery m_FocusedPanel;
    CEditCommandRouter m_Router;
};
