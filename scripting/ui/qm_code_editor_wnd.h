#pragma once
// The script editor: a Lua edit control with line numbers, bookmarks, the program's hot keys and
// macros, action calls (Edit Action, the action wizard, tips, F1), the code list and call tips,
// script files, and inserts of variables, paths and code templates. Its text is the script's
// Windows-1252 bytes; the control holds them as characters and every read and write converts at
// the edge (AnsiToWx, WxToAnsi), so bytes 0x80-0xFF survive and nothing else is re-encoded.
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/caret_blink_timeout.h"
#include "scripting/ansi_text_mirror.h"
#include "scripting/code_list_data.h"
#include "scripting/code_preferences.h"
#include "scripting/edit_command_router.h"
#include "scripting/editor_undo_counter.h"
#include "scripting/lua_syntax_check.h"
#include "scripting/ui/action_page_setup.h"
#include "scripting/ui/code_editor_completion.h"
#include "scripting/ui/code_editor_context_menu.h"
#include "scripting/ui/code_editor_finder.h"
#include "scripting/ui/code_editor_look.h"
#include "scripting/ui/code_editor_macros.h"
#include "scripting/ui/code_editor_script_files.h"
#include "scripting/ui/code_editor_style_pages.h"
#include "scripting/ui/foreign_paste.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/stc/stc.h>

class CActionTemplateList;
class CScriptsAndScreens;
class IFrameCommands;
class IFrameHelp;
class CPreferences;
class CCodeTemplateList;
class CQMResizePropSheet;
class CVYXAction;
class wxPrintout;
class wxTextCtrl;
struct SActionCallSpan;

class CQMCodeEditorWnd : public wxStyledTextCtrl, public IEditTarget {
public:
    // Custom commands of the editor (its own hot keys may run them).
    enum : int {
        kCmdEditAction = 1001,
        kCmdSyntaxCheck,
        kCmdToggleDoubleClick,
        kCmdImportRegistry,
        kCmdImportRegFile,
        kCmdImportScript,
        kCmdExportScript,
        kCmdPrint,
        kCmdInsertVariable,
        kCmdInsertFilePath,
        kCmdInsertFolderPath,
        kCmdActionWizard,
    };
    static constexpr int kFirstTemplateCommand = 20000;
    static constexpr int kLastTemplateCommand = 20500;
    static constexpr const char* kIdleTip = "Tip: Press Ctrl+Space to view a list of all available actions.";

    using SheetRunner = std::function<int(CQMResizePropSheet& sheet)>;

    // help, commands: the frame's, for the status tips, F1 and the settings' command names; they
    // outlive the editor.
    CQMCodeEditorWnd(wxWindow* parent, wxWindowID id, IFrameHelp& help, IFrameCommands& commands);
    ~CQMCodeEditorWnd() override;

    // The hot keys of every editor: one table, shared as the edit control's were.
    static CEditorKeyMap& SharedKeyMap();

    // ---- set-up by the creator ----
    void SetScriptName(const std::string& name) { m_strScriptName = name; }
    const std::string& GetScriptName() const { return m_strScriptName; }
    void SetMainScript(bool main) { m_bMainScript = main; }
    // Told after each real change of the text (an insert or a delete), never for styling,
    // folding or caret moves.
    void SetTextChanged(std::function<void()> callback) { m_TextChanged = std::move(callback); }
    // Keeps *text equal to the script's bytes from now on, edit by edit (null: no longer). It
    // must hold the editor's text now; SetScriptText replaces it whole.
    void MirrorTextInto(CSharedText* text) { m_Mirror.Attach(text); }
    void SetActionHelp(ActionLinkCallback callback) { m_ActionHelp = std::move(callback); }
    // The frame's "Quick help" box; the tip is shown in it at once.
    void SetActionTipWindow(wxTextCtrl* tip);
    void SetStatusBarTips(bool on) { m_bStatusBar = on; }
    // The document's DoubleClickEditsAction, or null for an own flag.
    // The preferences whose DoubleClickEditsAction the double-click setting is; a change is saved
    // at once.
    void SetDoubleClickPreference(CPreferences* preferences) { m_pPreferences = preferences; }
    bool GetDoubleClickEdit() const;
    void SetDoubleClickEdit(bool on);
    void SetWizardImagePath(const std::string& path) { m_strWizardImage = path; }
    void SetDialogActions(bool on) { m_bDialogActions = on; }
    void SetControlList(const CScriptControlList* controls) { m_pControls = controls; }
    void SetCatalogue(const CActionTemplateList* catalogue);
    // The project's client and server scripts, whose tables the syntax check takes as known (the
    // records must outlive the editor; null: none).
    void SetProjectScripts(const CScriptsAndScreens* client, const CScriptsAndScreens* server)
    {
        m_aProjectScripts = {client, server};
    }
    // Where the action wizard keeps the category chosen last (null: not kept).
    void SetLastActionChoice(std::string* choice) { m_pLastActionChoice = choice; }
    void SetCodeTemplates(const CCodeTemplateList* templates) { m_pTemplates = templates; }
    // Offers the names of Insert Variable.
    void SetVariableNames(std::function<std::vector<std::string>()> names) { m_VariableNames = std::move(names); }
    // Runs the Edit Action and wizard sheets (tests drive them); ShowModal by default.
    void SetSheetRunner(SheetRunner runner) { m_SheetRunner = std::move(runner); }
    // Runs the printout of Print in place of the printer and its dialog (tests render it).
    void SetPrintRunner(std::function<void(wxPrintout& printout)> runner) { m_PrintRunner = std::move(runner); }
    CCodeListData& GetCodeList() { return m_CodeList; }

    // ---- text ----
    // The script's bytes; SetScriptText empties the undo history.
    std::string GetScriptText() const;
    // A text the control cannot hold (out of memory) is refused with a message: the control stays
    // empty and read-only, and the script it mirrors keeps its bytes.
    void SetScriptText(const std::string& text);
    bool IsTextRefused() const { return m_bTextRefused; }
    // Whether the control holds exactly these bytes; compared piece by piece, without a copy of
    // the whole text.
    bool HoldsScriptText(const std::string& text) const;
    // The caret's line as Windows-1252 bytes and the caret's column in it.
    std::string GetCaretLine(int* column) const;
    // A line as Windows-1252 bytes, without its line end.
    std::string CurrentLineText(int line) const;
    // Replaces columns start..end of the line as the editor's own change (a macro takes it).
    void ReplaceLineRange(int line, int start, int end, const std::string& text);

    // ---- preferences ----
    void SetPreferencesPath(const std::string& path) { m_strPreferencesPath = path; }
    const std::string& GetPreferencesPath() const { return m_strPreferencesPath; }
    // Reads the file into the control (a missing or broken one gives the default hot keys).
    void LoadPreferences();
    // The control's settings into the record, then the record into the file.
    bool SavePreferences();
    CCodePreferences& GetPreferences() { return m_Prefs; }
    // The record's values into the control (after Load, or after the Editor Settings dialog).
    void ApplyPreferences();
    void SetUndoLimit(int levels);
    void SetSettingsCaption(const std::string& caption) { m_strSettingsCaption = caption; }
    // Told after Editor Settings changed the hot keys (the frame's shortcuts follow them).
    void SetSettingsChanged(std::function<void()> callback) { m_SettingsChanged = std::move(callback); }
    // The "Editor Settings" dialog; OK applies and writes the settings.
    void ShowEditorSettings();
    // What OK of the dialog does: the settings into the control and the file, the keys into the
    // shared table.
    void ApplySettings(const CCodePreferences& preferences, const CEditorKeyMap& keys);

    // ---- commands ----
    // Runs an editor command code of the hot-key table (129 Undo, 204 Toggle Bookmark, 1001 Edit
    // Action, ...); false for a code the editor does not know.
    bool RunEditorCommand(int code);
    // Runs a menu command of the main frame (57643 Undo, 32781 Toggle Bookmark, code templates
    // 20000-20500, ...); false when the editor does not handle it.
    bool RunMenuCommand(int command);
    // Whether the menu command is available now, and whether its item is checked.
    bool IsMenuCommandEnabled(int command) const;
    bool IsMenuCommandChecked(int command) const;
    bool CanRunEditCommand(int command) const override { return IsMenuCommandEnabled(command); }
    void RunEditCommand(int command) override { RunMenuCommand(command); }

    // ---- bookmarks ----
    void ApplyBookmarks(const std::vector<uint32_t>& lines);
    std::vector<uint32_t> GetBookmarks() const;
    void ToggleBookmark();
    void ClearBookmarks();
    bool IsBookmarkMarginShown() const;

    // ---- checks, actions, files ----
    // True when the script compiles; an error is shown ("Line=%d: %s", "Syntax Error") and the
    // caret goes to its line; with report a success is shown too.
    bool SyntaxCheck(bool report);
    SActionCallSpan GetActionAtCaret() const;
    void OnEditAction();
    void OnActionWizard();
    // Inserts the wizard's text at the selection, with a line break when it ends the line.
    void InsertWizardText(const std::string& text);
    CCodeEditorScriptFiles& GetScriptFiles() { return m_ScriptFiles; }
    void InsertAtSelection(const std::string& text);
    void InsertCodeTemplate(int command);
    void ShowHelp();
    // The action tip and status-bar text for the caret's place.
    void RefreshActionTip();
    std::string GetActionTip() const;

    // ---- find ----
    CCodeEditorFinder& GetFinder() { return m_Finder; }

    // ---- registry imports ----
    // Import .REG File: asks for the file, then ImportRegFile.
    void OnImportRegFile();
    // Converts the file on a worker behind a progress window and inserts its lines at the caret
    // as one undo step, also after a failure or Cancel; a failure is then shown ("Error").
    void ImportRegFile(const std::string& path);
    // Import Registry Values: the key browser, then ImportRegistryValues with its choice. Without
    // a registry to read it says why and does nothing.
    void OnImportRegistryValues();
    // Walks the key on a worker behind a progress window and inserts the lines at the caret as
    // one undo step; Cancel keeps the lines made. hive: 0 HKEY_CLASSES_ROOT ... 4 HKEY_USERS.
    void ImportRegistryValues(int hive, const std::string& keyPath, int mode, bool recurse);
    // Whether there is a registry to import values from (a Wine prefix was found).
    static bool CanImportRegistryValues();
    // The prompt of a menu command where it differs from the menu's own: Import Registry Values
    // without a registry says why it is off. Empty otherwise.
    static std::string GetMenuCommandHelp(int command);

    // ---- code list and tips ----
    CCodeEditorCompletion& GetCompletion() { return m_Completion; }

    // ---- menus ----
    // The context menu and its sub-menus as the editor stands now; a chosen item's command
    // (CCodeEditorContextMenu::CommandOfMenuId) goes to RunMenuCommand.
    CCodeEditorContextMenu GetContextMenu() const;

    // ---- macros ----
    CCodeEditorMacros& GetMacros() { return m_Macros; }

    const CEditorUndoCounter& GetUndoCounter() const { return m_Undo; }

private:
    // SetText of the converted bytes; false, the control emptied, when memory ran out on the way.
    bool TakeScriptText(const std::string& text);
    void SetupLanguage();
    void ClearControlKeys();
    int LineColumnToPosition(int line, int column) const;
    // The editor's own inserts; a macro being recorded takes their text.
    void ReplaceSelectionRecorded(const wxString& text);
    void InsertTextRecorded(int position, const wxString& text);
    // Paste: the clipboard's text as the script's bytes, every line end as CR LF.
    void PasteText();
    // Another program's text that is not plain UTF-8 text, through the toolkit's text.
    void PasteOtherText();
    // Replaces the selection with the text as one undo step and moves the caret behind it.
    void InsertPastedText(const std::string& ansi);
    // The same, with the text's UTF-8 form for the control at hand.
    void InsertPastedText(std::string ansi, const std::string& utf8);
    int RunSheet(CQMResizePropSheet& sheet);
    SActionPageSetup PageSetup() const;
    void InsertImportedText(const std::string& text);
    void PrintScript();
    void ChooseAndInsertFilePath();
    void ChooseAndInsertFolderPath();
    void ChooseAndInsertVariable();
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharAdded(wxStyledTextEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void RefuseUnstorableInsert(const wxString& text);
    // Counts a change the user made in the undo counter.
    void CountUndoStep(int type, int length);
    // Undo or Redo of one step that changes the text, passing over steps of nothing. False, said
    // to the user when for want of memory, when the control could not take a step.
    bool StepHistory(bool bUndo);
    bool TakeHistorySteps(bool bUndo);
    // The memory a change of about that many bytes needs in the script, found before the control
    // makes it; false when there is none, which the user is told after the current event
    // (refused: what became of the change, "the key was not taken").
    bool PrepareChange(size_t bytes, const char* refused);
    // After a change the script could not take after all: the editor shows the script again.
    void ShowScriptAfterFailedChange();
    // After an insert of that many bytes: room in the control for the typing that follows.
    void KeepRoomForTyping(size_t inserted);
    // Applies an insert or delete to the mirrored text.
    void MirrorChange(const wxStyledTextEvent& event);
    void OnUpdateUI(wxStyledTextEvent& event);
    void OnAutoCompSelectionChange(wxStyledTextEvent& event);
    void OnDoubleClick(wxStyledTextEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnHelp(wxHelpEvent& event);

    CCodeListData m_CodeList;
    CCodePreferences m_Prefs;
    CCodeEditorStylePages m_StylePages;
    IFrameHelp& m_FrameHelp;
    IFrameCommands& m_FrameCommands;
    CCodeEditorLook m_Look;
    CCaretBlinkTimeout m_CaretBlink;
    std::string m_strPreferencesPath;
    CEditorUndoCounter m_Undo;
    const CActionTemplateList* m_pCatalogue = nullptr;
    std::vector<const CScriptsAndScreens*> m_aProjectScripts;
    const CCodeTemplateList* m_pTemplates = nullptr;
    const CScriptControlList* m_pControls = nullptr;
    std::string* m_pLastActionChoice = nullptr;
    std::function<void()> m_TextChanged;
    CAnsiTextMirror m_Mirror;
    ActionLinkCallback m_ActionHelp;
    std::function<std::vector<std::string>()> m_VariableNames;
    std::function<void()> m_SettingsChanged;
    std::string m_strSettingsCaption = "Editor Settings";
    SheetRunner m_SheetRunner;
    std::function<void(wxPrintout&)> m_PrintRunner;
    wxTextCtrl* m_pTipWindow = nullptr;
    bool m_bStatusBar = false;
    bool m_bTipRefreshPending = false;
    CPreferences* m_pPreferences = nullptr;
    int m_nDoubleClick = 0;
    std::string m_strWizardImage;
    bool m_bDialogActions = true;
    std::string m_strScriptName;
    bool m_bMainScript = false;
    bool m_bApplyingText = false;
    bool m_bTextRefused = false;
    // The newest undo step holds nothing yet: the control records a refused insertion as an empty one.
    bool m_bEmptyUndoStep = false;
    // The text changed since Undo or Redo last began a step.
    bool m_bStepChangedText = false;
    // The control took a step of its history since Undo or Redo last began one.
    bool m_bStepTaken = false;
    // A refusal of an insertion is about to be shown.
    bool m_bRefusalShowing = false;
    CCodeEditorCompletion m_Completion{*this};
    CCodeEditorMacros m_Macros{*this, m_Prefs, [this] { SavePreferences(); },
                               [this](int code) { return RunEditorCommand(code); }};
    CCodeEditorScriptFiles m_ScriptFiles{*this};
    CCodeEditorFinder m_Finder{*this, [this](const wxString& text) { ReplaceSelectionRecorded(text); }};
    // Last: a conversion under way ends before the other members go.
    CForeignPaste m_ForeignPaste{{
        [this](SPastedText pasted) { InsertPastedText(std::move(pasted.m_strAnsi), pasted.m_strUtf8); },
        [](const SRefusedCharacters& refused) { RefusePastedText(refused); },
        [this] { PasteOtherText(); },
    }};
};
