/*
 * Keeps one editor tab per project script and runs menu commands on whichever editor is active
 * when they are chosen. m_aTabs and the tab control's pages are parallel lists sharing one index,
 * so an insertion, removal or move has to be made in both. Document changes arrive through
 * OnDocumentUpdated, which fits the tabs to the scripts; edits go the other way, from the editor
 * into the script's string, with the view marking the document modified. While m_bRebuilding is
 * set, a tab switch neither takes the focus nor starts a syntax check. The installed command
 * handlers hold a pointer to the view, so the destructor takes them out again.
 */
#include "scripting/ui/design_view.h"

#include "foundation/app_context.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/frame_services.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "scripting/accelerator_key_text.h"
#include "scripting/editor_command_map.h"
#include "scripting/ui/frame_shortcut_keys.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/script_tab_control.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <wx/sizer.h>
#include <wx/utils.h>

using namespace MainFrameCommand;

namespace {

// An editor's window id is this plus the index it was opened at. It is not renumbered when tabs
// move, so the id does not tell where a tab stands.
constexpr int kFirstEditorId = 6656;

} // namespace

// Both this list and EditorCommands are walked by InstallCommands and again by the destructor, so
// an id added here is both installed and taken out.
const std::vector<int>& CDesignView::EditCommands()
{
    static const std::vector<int> commands = {kEditUndo,   kEditRedo,      kEditCut,  kEditCopy,   kEditPaste,
                                              kEditDelete, kEditSelectAll, kEditFind, kEditReplace};
    return commands;
}

const std::vector<int>& CDesignView::EditorCommands()
{
    static const std::vector<int> commands = [] {
        std::vector<int> ids = {kBookmarkToggle, kBookmarkClearAll, kBookmarkFirst, kBookmarkPrevious,
                                kBookmarkNext,   kBookmarkLast,     kMacroRecord,   kShowWhitespace,
                                kActionWizard,   kEditAction,       kViewHelpFile,  kFilePrint,
                                kDoubleClickEdit, kEditorExport,    kEditorImport,  kSyntaxCheck,
                                kInsertVariable, kInsertFilePath,   kInsertFolderPath, kEditorSettings,
                                kImportRegistryValues, kImportRegFile};
        // The macro commands have consecutive ids, one for each macro slot: slot 0 is
        // kMacroPlayFirst itself, slot 2 is kMacroPlayFirst + 2.
        for (int i = 0; i < CEditorMacro::kCount; ++i)
            ids.push_back(kMacroPlayFirst + i);
        return ids;
    }();
    return commands;
}

// The router's two lambdas look up their targets at each call. The focused panel query may
// therefore be set after construction, and a tab switch needs no word to the router; while no
// query is set, the panel's target is null.
CDesignView::CDesignView(wxWindow* parent, CDesignDoc& doc, IFrameServices& frame, CMainFrameCommandTable* commands,
                         EFirstFill firstFill)
    : wxPanel(parent, wxID_ANY), m_Doc(doc), m_Frame(frame), m_pCommands(commands),
      m_Router([this] { return m_FocusedPanel ? m_FocusedPanel() : nullptr; },
               [this]() -> IEditTarget* { return GetActiveEditor(); })
{
    SetName("Script View");
    // Nothing of ours erases the panel: the theme's background is drawn without an erase event,
    // for which the toolkit made a drawing context at each repaint within it (the caret's blink).
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    m_pTabs = new CScriptTabControl(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTabs, 1, wxEXPAND);
    SetSizer(sizer);
    // A true answer from RefuseSwitch keeps the current tab in front.
    m_pTabs->SetSwitchQuery([this](int current, int wanted) { return RefuseSwitch(current, wanted); });
    m_pTabs->SetMenuCommand([this](int command) {
        if (m_pCommands)
            m_Frame.RunCommand(command);
    });
    // Skip lets the tab control's own handling go on. During a rebuild the selection may change
    // several times, so the focus is left to the end of OnDocumentUpdated.
    m_pTabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
        event.Skip();
        if (!m_bRebuilding)
            FocusActiveEditor();
    });
    // The view is registered before its first fill, so that code looking for the installed view
    // during the fill finds this one.
    InstallScriptView(this);
    InstallCommands();
    if (firstFill == EFirstFill::kNow)
        OnDocumentUpdated();
}

// Empty handlers replace those that captured this; left in the table, they would call into a
// destroyed view.
CDesignView::~CDesignView()
{
    if (m_pCommands) {
        for (const auto* list : {&EditCommands(), &EditorCommands()}) {
            for (int id : *list)
                m_pCommands->Install(id, {});
        }
        // These ids and the Quick Scripts range are installed one by one rather than from the two
        // lists, so a command added that way in InstallCommands needs its removal here too.
        for (int id : {kScriptNew, kScriptRemove, kScriptRename, kScriptDuplicate, kScriptOrganize})
            m_pCommands->Install(id, {});
        for (int id = kQuickScriptFirst; id <= kQuickScriptLast; ++id)
            m_pCommands->Install(id, {});
        m_pCommands->InstallHelp(kImportRegistryValues, {});
    }
    // Another view may have registered since; only this view's own registration is cleared.
    if (InstalledScriptView() == this)
        InstallScriptView(nullptr);
}

// Gives the table a handler for each command, mostly with a query for its enabled state. The
// handlers ask for the active editor when they run and do not keep it, because tabs open, close
// and switch during the view's life.
void CDesignView::InstallCommands()
{
    if (!m_pCommands)
        return;
    for (int id : EditCommands())
        m_pCommands->Install(id, [this, id] { m_Router.Run(id); }, [this, id] { return m_Router.CanRun(id); });
    for (int id : EditorCommands()) {
        // Only these two commands show a check mark; for the others the query stays empty.
        CMainFrameCommandTable::Query checked;
        if (id == kShowWhitespace || id == kDoubleClickEdit) {
            checked = [this, id] {
                CQMCodeEditorWnd* editor = GetActiveEditor();
                return editor && editor->IsMenuCommandChecked(id);
            };
        }
        m_pCommands->Install(
            id,
            [this, id] {
                if (CQMCodeEditorWnd* editor = GetActiveEditor())
                    editor->RunMenuCommand(id);
            },
            [this, id] {
                // With no tab open there is no active editor, and the command is disabled.
                CQMCodeEditorWnd* editor = GetActiveEditor();
                return editor && editor->IsMenuCommandEnabled(id);
            },
            checked);
    }
    // The help text comes from a static function, so it needs no open editor and captures nothing.
    m_pCommands->InstallHelp(kImportRegistryValues,
                             [] { return CQMCodeEditorWnd::GetMenuCommandHelp(kImportRegistryValues); });
    // The Quick Scripts list's items: the template of that command into the active editor.
    for (int id = kQuickScriptFirst; id <= kQuickScriptLast; ++id) {
        m_pCommands->Install(
            id,
            [this, id] {
                if (CQMCodeEditorWnd* editor = GetActiveEditor())
                    editor->RunMenuCommand(id);
            },
            [this] { return GetActiveEditor() != nullptr; });
    }
    // Wraps a script command so that the focus goes to the active script once the command has run,
    // when the set of tabs may have changed. run is captured by copy because the returned handler
    // outlives this call.
    auto then = [this](auto run) {
        return [this, run] {
            run();
            m_Doc.SetFocusToActiveScript();
        };
    };
    m_pCommands->Install(kScriptNew, then([this] { m_Doc.Scripts().NewScript(); }));
    m_pCommands->Install(kScriptRemove, then([this] {
        CProjectScripts& scripts = m_Doc.Scripts();
        scripts.RemoveScript(scripts.GetActiveScriptName());
    }));
    m_pCommands->Install(kScriptRename, then([this] { m_Doc.Scripts().RenameScript(); }));
    m_pCommands->Install(kScriptDuplicate, then([this] { m_Doc.Scripts().DuplicateScript(); }));
    m_pCommands->Install(kScriptOrganize, then([this] { m_Doc.Scripts().OrganizeScripts(); }));
}

// ---- tabs ----

int CDesignView::GetScriptTabCount() const
{
    return static_cast<int>(m_aTabs.size());
}

// The tab control answers wxNOT_FOUND (-1) when it has no page; the index checks in GetEditor and
// GetScriptTabScript turn that into null.
int CDesignView::GetSelectedScriptTab() const
{
    return m_pTabs->GetSelection();
}

// An index outside the tabs is ignored and the selection stays.
void CDesignView::SelectScriptTab(int index)
{
    if (index >= 0 && index < GetScriptTabCount())
        m_pTabs->SetSelection(static_cast<size_t>(index));
}

std::string CDesignView::GetScriptTabCaption(int index) const
{
    if (index < 0 || index >= GetScriptTabCount())
        return {};
    std::string caption;
    WxToAnsi(m_pTabs->GetPageText(static_cast<size_t>(index)), &caption);
    return caption;
}

CQMEvent* CDesignView::GetScriptTabScript(int index) const
{
    return index >= 0 && index < GetScriptTabCount() ? m_aTabs[static_cast<size_t>(index)].m_pScript : nullptr;
}

CQMCodeEditorWnd* CDesignView::GetEditor(int index) const
{
    return index >= 0 && index < GetScriptTabCount() ? m_aTabs[static_cast<size_t>(index)].m_pEditor : nullptr;
}

// Null when no tab is selected, so callers have to test it.
CQMCodeEditorWnd* CDesignView::GetActiveEditor() const
{
    return GetEditor(GetSelectedScriptTab());
}

// Compares addresses and reads nothing from the script; -1 when it has no tab.
int CDesignView::FindTab(const CQMEvent* script) const
{
    for (int i = GetScriptTabCount() - 1; i >= 0; --i) {
        if (m_aTabs[static_cast<size_t>(i)].m_pScript == script)
            return i;
    }
    return -1;
}

void CDesignView::OpenScriptTab(CQMEvent* script, int index)
{
    if (!script)
        return;
    // An index outside the range is brought to the nearer end: with three tabs, 10 becomes 3 and
    // appends, and -1 becomes 0.
    index = std::clamp(index, 0, GetScriptTabCount());
    auto* editor = new CQMCodeEditorWnd(m_pTabs, kFirstEditorId + index, m_Frame, m_Frame);
    SetupEditor(*editor, *script);
    // The entry goes in before the page, since inserting a page can change the selection and the
    // handlers then look the editor up by index.
    m_aTabs.insert(m_aTabs.begin() + index, CCodeViewData{editor, script});
    m_pTabs->InsertScriptPage(static_cast<size_t>(index), editor, AnsiToWx(script->m_strName));
    CopyShortcutsToEditors();
    editor->ApplyBookmarks(script->m_aBookmarks);
}

// Connects a new editor to its script, the preferences, the frame and the project's data. The
// editor receives pointers to the script's text and to objects of the document, so these must
// outlive the tab.
void CDesignView::SetupEditor(CQMCodeEditorWnd& editor, CQMEvent& script)
{
    CPreferences& preferences = m_Doc.Environment().Preferences();
    const std::filesystem::path install = AppContext().GetInstallFolder();
    editor.SetScriptName(script.m_strName);
    editor.SetMainScript(true);
    editor.SetTextChanged([this] { OnEditorTextChanged(); });
    IFrameServices* frame = &m_Frame;
    // Without a frame window, as when the view runs on its own, action help, tips and project
    // opening are left unconnected.
    if (frame->GetFrameWindow()) {
        editor.SetActionHelp([frame](const std::string& action) { frame->ShowActionHelp(action); });
        editor.SetActionTipWindow(frame->GetQuickHelp());
        editor.SetStatusBarTips(true);
        // The frame's services live as long as the frame, whose pending calls go with it.
        editor.GetScriptFiles().SetProjectOpener([frame](const std::string& path) {
            if (wxWindow* window = frame->GetFrameWindow())
                window->CallAfter([frame, path] { frame->OpenProject(path); });
        });
    }
    editor.SetSettingsChanged([this] { CopyHotKeysToShortcuts(); });
    // The path has to be known before LoadPreferences reads from it.
    editor.SetPreferencesPath((std::filesystem::path(AppContext().GetSettingsFolder()) / "_codeprefs.xml").string());
    editor.LoadPreferences();
    editor.SetDoubleClickPreference(&preferences);
    editor.SetUndoLimit(preferences.m_nUndoRedoLevels);
    editor.SetScriptText(script.m_strScript);
    // From here on the editor writes its text straight into the script's string. CloseScriptTab
    // must therefore come before the script is destroyed.
    editor.MirrorTextInto(&script.m_strScript);
    editor.SetDialogActions(preferences.m_bShowDialogActionsOnMainScripts != 0);
    editor.SetWizardImagePath((install / "Data" / "aw.jpi").string());
    editor.GetCodeList().LoadConstants(install / "Data");
    editor.GetCodeList().LoadGlobalVariables(install / "Data");
    editor.SetCatalogue(&m_Doc.Environment().ActionTemplates());
    editor.SetProjectScripts(&m_Doc.ClientData(), &m_Doc.ServerData());
    editor.SetLastActionChoice(&m_Doc.LastActionChoice());
    editor.SetCodeTemplates(&m_Doc.Environment().CodeTemplates());
    // The names are gathered afresh at each request, so variables added after the tab was opened
    // are found.
    editor.SetVariableNames([this] {
        std::vector<std::string> names;
        m_Doc.GetVariableNames(names);
        return names;
    });
}

// index must be that of an existing tab. The entry is erased before the page is deleted, so that a
// selection change during the deletion cannot find the editor being destroyed.
void CDesignView::RemoveTab(size_t index)
{
    m_aTabs.erase(m_aTabs.begin() + static_cast<std::ptrdiff_t>(index));
    // Deleting the page destroys its editor.
    m_pTabs->DeletePage(index);
}

void CDesignView::CloseScriptTab(const CQMEvent* script)
{
    const int index = FindTab(script);
    if (index >= 0)
        RemoveTab(static_cast<size_t>(index));
}

// The name is held in two places, the tab's caption and the editor, and both are set. A script
// without a tab is ignored.
void CDesignView::RenameScriptTab(const CQMEvent* script)
{
    const int index = FindTab(script);
    if (index < 0)
        return;
    m_pTabs->SetPageText(static_cast<size_t>(index), AnsiToWx(script->m_strName));
    m_aTabs[static_cast<size_t>(index)].m_pEditor->SetScriptName(script->m_strName);
}

// Reads the script's string, which the editor keeps current. If names repeat, the last tab wins;
// an unknown name gives the same empty text as an empty script.
std::string CDesignView::GetScriptTabText(const std::string& name) const
{
    for (auto it = m_aTabs.rbegin(); it != m_aTabs.rend(); ++it) {
        if (it->m_pScript->m_strName == name)
            return it->m_pScript->m_strScript;
    }
    return {};
}

void CDesignView::CloseAllScriptTabs()
{
    while (!m_aTabs.empty())
        RemoveTab(m_aTabs.size() - 1);
}

std::vector<uint32_t> CDesignView::GetEditorBookmarks(int index) const
{
    CQMCodeEditorWnd* editor = GetEditor(index);
    return editor ? editor->GetBookmarks() : std::vector<uint32_t>();
}

void CDesignView::FocusActiveEditor()
{
    if (CQMCodeEditorWnd* editor = GetActiveEditor())
        editor->SetFocus();
}

// Fits the tabs to the document after it was opened, undone or otherwise changed, restores the
// selection and then gives the focus. The flag is cleared before the focus is set, so that later
// switches by the user are checked again.
void CDesignView::OnDocumentUpdated()
{
    // The preferences are not read again: changes not yet saved stay in force.
    m_bRebuilding = true;
    std::vector<CQMEvent*> scripts;
    m_Doc.Scripts().ForEachScript([&scripts](CQMEvent& script, bool) { scripts.push_back(&script); });
    // A view not yet on the screen (the start's first fill) shows no pointer to change.
    std::optional<wxBusyCursor> wait;
    // The busy cursor is shown only when tabs will open, close or move; it lasts until this
    // function returns.
    if (IsShownOnScreen() && !SameScripts(scripts))
        wait.emplace();
    MatchTabsTo(scripts);
    // When no saved selection could be restored, the first tab is selected.
    if (!m_Doc.Scripts().SelectSavedScript() && !scripts.empty())
        SelectScriptTab(0);
    m_bRebuilding = false;
    m_Doc.SetFocusToActiveScript();
}

// The four-iterator form also compares the lengths, so three scripts against two tabs are not the
// same.
bool CDesignView::SameScripts(const std::vector<CQMEvent*>& scripts) const
{
    return std::equal(scripts.begin(), scripts.end(), m_aTabs.begin(), m_aTabs.end(),
                      [](const CQMEvent* script, const CCodeViewData& tab) { return tab.m_pScript == script; });
}

// Closes the tabs that are gone, then works from left to right. With tabs A B C and scripts C A D,
// B closes; C moves from 1 to 0; A is already at 1; D opens at 2.
void CDesignView::MatchTabsTo(const std::vector<CQMEvent*>& scripts)
{
    // Tabs of scripts that are gone close; a tab whose script is still there keeps its editor,
    // and with it the undo history, caret, selection, scroll position, bookmarks and folding.
    for (size_t i = m_aTabs.size(); i-- > 0;) {
        // The loop runs backwards, so a removal does not shift the indexes still to be visited.
        if (std::find(scripts.begin(), scripts.end(), m_aTabs[i].m_pScript) == scripts.end())
            RemoveTab(i);
    }
    for (size_t i = 0; i < scripts.size(); ++i) {
        CQMEvent* script = scripts[i];
        // Tabs before i already match their scripts, so with distinct scripts a tab found here
        // stands at i or further right.
        const int found = FindTab(script);
        if (found < 0) {
            OpenScriptTab(script, static_cast<int>(i));
            continue;
        }
        if (static_cast<size_t>(found) != i)
            MoveTab(static_cast<size_t>(found), i);
        KeepTab(i);
    }
}

// to is the index after the tab has been taken out: moving 2 to 0 turns A B C into A B and then C
// A B. The entry is copied first, because erasing would leave a reference to it pointing at
// another tab or past the end.
void CDesignView::MoveTab(size_t from, size_t to)
{
    const CCodeViewData tab = m_aTabs[from];
    m_aTabs.erase(m_aTabs.begin() + static_cast<std::ptrdiff_t>(from));
    m_aTabs.insert(m_aTabs.begin() + static_cast<std::ptrdiff_t>(to), tab);
    // Taken out without being destroyed, then put in at its new place.
    m_pTabs->RemovePage(from);
    m_pTabs->InsertScriptPage(to, tab.m_pEditor, AnsiToWx(tab.m_pScript->m_strName));
}

void CDesignView::KeepTab(size_t index)
{
    const CCodeViewData& tab = m_aTabs[index];
    const wxString caption = AnsiToWx(tab.m_pScript->m_strName);
    // The caption stands for the name the editor was last given, so the two are renewed together.
    if (m_pTabs->GetPageText(index) != caption) {
        m_pTabs->SetPageText(index, caption);
        tab.m_pEditor->SetScriptName(tab.m_pScript->m_strName);
    }
    // A script whose text the document replaced beneath the editor (an undo of the project)
    // shows the new text; the same object can also be a new script at the address of a gone one.
    // A refused text stays refused: trying again would only say so again.
    if (!tab.m_pEditor->IsTextRefused() && !tab.m_pEditor->HoldsScriptText(tab.m_pScript->m_strScript)) {
        // The bookmarks belong to the new text and are applied after it.
        tab.m_pEditor->SetScriptText(tab.m_pScript->m_strScript);
        tab.m_pEditor->ApplyBookmarks(tab.m_pScript->m_aBookmarks);
    }
}

void CDesignView::OnEditorTextChanged()
{
    // The editor keeps its script's text in step itself; the change only marks the document.
    m_Doc.SetModifiedFlag();
}

// Runs the automatic syntax check on the tab being left; true refuses the switch and puts the
// focus back on the faulty script. It lets the switch pass when the preference is off, during a
// rebuild, or when the index has no editor.
bool CDesignView::RefuseSwitch(int current, int)
{
    if (!m_Doc.Environment().Preferences().m_bAutoSyntaxCheck || m_bRebuilding)
        return false;
    CQMCodeEditorWnd* editor = GetEditor(current);
    if (!editor || editor->SyntaxCheck(false))
        return false;
    editor->SetFocus();
    return true;
}

// Goes from the last tab to the first and stops at the first failure, so of several faulty scripts
// the rightmost is brought up. True when there are no tabs.
bool CDesignView::SyntaxCheckAllScripts()
{
    for (int i = GetScriptTabCount() - 1; i >= 0; --i) {
        CQMCodeEditorWnd* editor = GetEditor(i);
        if (!CLuaSyntaxCheck::Check(editor->GetScriptText()).m_bOk) {
            m_bRebuilding = true; // the switch itself is not checked
            SelectScriptTab(i);
            m_bRebuilding = false;
            editor->SetFocus();
            // The failure is already known, so the result of the editor's own check is not used.
            editor->SyntaxCheck(false);
            return false;
        }
    }
    return true;
}

// Tabs opened later get the catalogue from SetupEditor; this reaches those already open.
void CDesignView::ReloadActionTemplates()
{
    for (auto it = m_aTabs.rbegin(); it != m_aTabs.rend(); ++it)
        it->m_pEditor->SetCatalogue(&m_Doc.Environment().ActionTemplates());
}

void CDesignView::SetUndoLimitAll(int levels)
{
    for (auto it = m_aTabs.rbegin(); it != m_aTabs.rend(); ++it)
        it->m_pEditor->SetUndoLimit(levels);
}

void CDesignView::ApplyDialogActionsPreference()
{
    for (CCodeViewData& tab : m_aTabs)
        tab.m_pEditor->SetDialogActions(
            m_Doc.Environment().Preferences().m_bShowDialogActionsOnMainScripts != 0);
}

// ---- keys ----

void CDesignView::CopyShortcutsToEditors()
{
    CopyFrameShortcutsToEditorKeys(m_Frame);
}

// Lays the editors' keys for the mapped commands over the frame's present shortcuts and hands the
// merged list back. Nothing happens without a frame window.
void CDesignView::CopyHotKeysToShortcuts()
{
    if (!m_Frame.GetFrameWindow())
        return;
    const std::vector<KeyTextBinding> before = FrameShortcutKeyTexts(m_Frame);
    AcceleratorTable table = AcceleratorsFromKeyTexts(before);
    const CEditorCommandMap map;
    map.CopyHotKeysToAccelerators(CQMCodeEditorWnd::SharedKeyMap(), &table);
    // Limits the merge and the replacement to the commands the map knows.
    const std::vector<int> commands(map.GetMenuIds().begin(), map.GetMenuIds().end());
    const std::vector<KeyTextBinding> after = MergeAcceleratorsIntoKeyTexts(before, table, commands);
    m_Frame.ReplaceShortcuts(commands, after);
}
