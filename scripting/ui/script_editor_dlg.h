#pragma once
// The event script panel: one event's script in a code editor, with the line of the event's
// variables above it, the quick-help line below it and a row of buttons (Add Action, Add Code,
// Edit, bookmarks, macros, advanced commands, action help). The Actions page puts one on each of
// its tabs. The owner sets the event, the text and the rest, then creates the window.
#include "project/code_template_list.h"
#include "scripting/action_argument_rows.h"
#include "scripting/script_change_list.h"
#include "scripting/ui/qm_code_editor_wnd.h"

#include <string>
#include <wx/panel.h>
#include <wx/weakref.h>

class CDesignDoc;
class CDropDownButton;
class CQMEvent;
class IFrameCommands;
class IFrameHelp;
class wxButton;
class wxMenu;
class wxStaticText;
class wxTextCtrl;

class CScriptEditorDlg : public wxPanel, public IScriptEditorText {
public:
    // The Add Code menu's first command; each template follows in list order.
    static constexpr int kFirstCodeTemplateId = 666;

    // help and commands: the frame the panel works for (a frame's, or those of no frame).
    CScriptEditorDlg(CDesignDoc& doc, IFrameHelp& help, IFrameCommands& commands);

    // ---- set before Create ----
    void SetEvent(CQMEvent* event) { m_pEvent = event; }
    void SetScriptText(const std::string& text) { m_strScriptText = text; }
    void SetControlList(const CScriptControlList* controls);
    // Off: the variables line gives way to the label text.
    void SetShowVariables(bool show, const std::string& label = {});

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);
    // Create in two steps: the panel alone, then its editor and the rest when it is first shown
    // (a tab among many). Until then the panel has no editor.
    bool CreatePanel(wxWindow* parent, wxWindowID id = wxID_ANY);
    void CreateContents();

    // The editor's whole text (also kept); empty once the editor window is gone.
    std::string GetScriptText();
    std::optional<std::string> GetEditorText() const override;
    CQMCodeEditorWnd* GetEditor() const { return m_pEditor.get(); }
    wxTextCtrl* GetQuickHelp() const { return m_pQuickHelp; }
    wxTextCtrl* GetVariables() const { return m_pVariables; }
    wxStaticText* GetVariablesLabel() const { return m_pVariablesLabel; }
    const CCodeTemplateList& GetCodeTemplates() const { return m_Templates; }

    // ---- buttons ----
    void ShowHelpOfActionAtCaret();
    // The Add Code menu (the caller owns it) and what choosing one of its commands does.
    wxMenu* CreateAddCodeMenu() const;
    void InsertChosenTemplate(int command);

private:
    wxSizer* CreateButtonRow();
    void SetupEditor();
    void ShowAddCodeMenu(wxWindow* button);
    void ShowEditorMenu(wxWindow* button, wxMenu* menu);
    int ChooseFromMenu(wxWindow* button, wxMenu& menu);

    CDesignDoc& m_Doc;
    IFrameHelp& m_Help;
    IFrameCommands& m_Commands;
    CQMEvent* m_pEvent = nullptr;
    const CScriptControlList* m_pControls = nullptr;
    bool m_bShowVariables = true;
    bool m_bHasContents = false;
    std::string m_strLabelText;
    std::string m_strScriptText;
    CCodeTemplateList m_Templates;
    wxWeakRef<CQMCodeEditorWnd> m_pEditor;
    wxTextCtrl* m_pQuickHelp = nullptr;
    wxTextCtrl* m_pVariables = nullptr;
    wxStaticText* m_pVariablesLabel = nullptr;
};
