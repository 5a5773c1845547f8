/*
 * Builds a panel around one code editor, in two stages. CreatePanel makes the bare window;
 * CreateContents adds the controls later and calls SetupEditor, which feeds the editor from the
 * document, the install folder and the values the setters left in the members. The setters
 * therefore belong before the contents, except SetControlList, which also reaches a living editor.
 * The script text goes into the editor once and comes back through GetScriptText. The drop-down
 * buttons share ChooseFromMenu, whose result their callers turn into a template or an editor
 * command.
 */
#include "scripting/ui/script_editor_dlg.h"

#include "foundation/app_context.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/frame_help.h"
#include "project/code_template.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "scripting/action_call_parser.h"
#include "scripting/event_panel_preferences_files.h"
#include "scripting/ui/frame_shortcut_keys.h"
#include "foundation/ui/drop_down_button.h"

#include <filesystem>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// In device-independent pixels; FromDIP scales it where it is used.
constexpr int kVariablesLabelWidth = 200;

wxBitmap Icon(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_BUTTON, wxSize(16, 16));
}

} // namespace

CScriptEditorDlg::CScriptEditorDlg(CDesignDoc& doc, IFrameHelp& help, IFrameCommands& commands)
    : m_Doc(doc), m_Help(help), m_Commands(commands)
{
}

void CScriptEditorDlg::SetControlList(const CScriptControlList* controls)
{
    // Kept as well as passed on: before the contents exist there is no editor, and CreateContents
    // hands the kept pointer over. Only a pointer is held here, so the list has to outlive the
    // panel's use of it.
    m_pControls = controls;
    if (m_pEditor)
        m_pEditor->SetControlList(controls);
}

void CScriptEditorDlg::SetShowVariables(bool show, const std::string& label)
{
    // Only recorded here. CreateContents reads both values once, so a later call leaves the row as
    // it is.
    m_bShowVariables = show;
    m_strLabelText = label;
}

bool CScriptEditorDlg::Create(wxWindow* parent, wxWindowID id)
{
    if (!CreatePanel(parent, id))
        return false;
    CreateContents();
    return true;
}

bool CScriptEditorDlg::CreatePanel(wxWindow* parent, wxWindowID id)
{
    // The constructor leaves wxPanel in its default state, so the real window comes into being
    // here and must exist before any child control.
    return wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Event script");
}

void CScriptEditorDlg::CreateContents()
{
    // The tabs page calls this on each access to a panel, so a repeated call must do nothing.
    // Otherwise a second set of controls would appear and m_pEditor would leave the editor holding
    // the author's text.
    if (m_bHasContents)
        return;
    m_bHasContents = true;
    auto* variablesRow = new wxBoxSizer(wxHORIZONTAL);
    m_pVariablesLabel = new wxStaticText(this, wxID_ANY, "Event Variables:");
    m_pVariables = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pVariables->SetName("Event Variables");
    variablesRow->Add(m_pVariablesLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    variablesRow->Add(m_pVariables, 1, wxALIGN_CENTER_VERTICAL);
    // With the variables off, the box is hidden but still exists, so GetVariables is not null once
    // the contents are made. With them on but no event set, the box stays empty.
    if (!m_bShowVariables) {
        m_pVariables->Hide();
        m_pVariablesLabel->SetLabel(AnsiToWx(m_strLabelText));
        m_pVariablesLabel->SetMinSize(wxSize(FromDIP(kVariablesLabelWidth), -1));
    } else if (m_pEvent) {
        // ChangeValue sets the text without sending a text event, which SetValue would do.
        m_pVariables->ChangeValue(AnsiToWx(m_pEvent->m_strArgs.empty() ? "None" : m_pEvent->m_strArgs));
    }

    // The panel owns the editor as its parent window. m_pEditor is a weak reference that turns
    // null when the editor is destroyed, and the text getters test for that.
    m_pEditor = new CQMCodeEditorWnd(this, wxID_ANY, m_Help, m_Commands);

    auto* helpRow = new wxBoxSizer(wxHORIZONTAL);
    auto* helpLabel = new wxStaticText(this, wxID_ANY, "Quick Help:");
    m_pQuickHelp = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pQuickHelp->SetName("Quick Help");
    auto* help = new wxButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    help->SetBitmap(Icon(wxART_HELP));
    help->SetToolTip("Action Help");
    // The button shows only a picture, so the name and the tooltip carry its words.
    help->SetName("Action Help");
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelpOfActionAtCaret(); });
    helpRow->Add(helpLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    helpRow->Add(m_pQuickHelp, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    helpRow->Add(help, 0, wxALIGN_CENTER_VERTICAL);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(variablesRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    // Proportion 1 gives the editor the spare height; the other rows keep their own.
    sizer->Add(m_pEditor, 1, wxEXPAND | wxALL, 6);
    sizer->Add(helpRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(CreateButtonRow(), 0, wxEXPAND | wxALL, 6);
    SetSizer(sizer);

    // Comes after the quick-help box is made, because SetupEditor hands that box to the editor.
    SetupEditor();
    m_Templates.Load(m_Doc.Environment().Folders().m_strCodeTemplatesFile);
    // The editor gets a pointer to the panel's own list, the same one the Add Code menu is built
    // from.
    m_pEditor->SetCodeTemplates(&m_Templates);
    if (m_pControls)
        m_pEditor->SetControlList(m_pControls);
    CopyFrameShortcutsToEditorKeys(m_Commands);
    // The contents may be made long after the panel got its size, so no size event need follow
    // that would place the new controls.
    Layout();
}

wxSizer* CScriptEditorDlg::CreateButtonRow()
{
    auto button = [this](const wxString& label, const wxArtID& icon, const wxString& tip) {
        auto* made = new wxButton(this, wxID_ANY, label);
        made->SetBitmap(Icon(icon));
        made->SetToolTip(tip);
        return made;
    };
    // The name is given apart from the label because the Bookmarks and Macros buttons have an
    // empty label.
    auto dropDown = [this](const wxString& label, const wxString& name, const wxArtID& icon, const wxString& tip) {
        auto* made = new CDropDownButton(this, wxID_ANY, label);
        made->SetName(name);
        made->SetBitmap(Icon(icon));
        made->SetToolTip(tip);
        return made;
    };
    wxButton* addAction = button("&Add Action", wxART_NEW, "Start the New Action Wizard");
    CDropDownButton* addCode = dropDown("Add &Code", "Add Code", wxART_NORMAL_FILE, "Add code from a template");
    wxButton* edit = button("&Edit", wxART_EDIT, "Edit the current action");
    CDropDownButton* bookmarks = dropDown("", "Bookmarks", wxART_ADD_BOOKMARK, "Bookmarks");
    CDropDownButton* macros = dropDown("", "Macros", wxART_EXECUTABLE_FILE, "Macros");
    CDropDownButton* advanced = dropDown("A&dvanced", "Advanced", wxART_REPORT_VIEW, "Advanced options");
    addAction->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pEditor->OnActionWizard(); });
    edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pEditor->OnEditAction(); });
    addCode->Bind(wxEVT_BUTTON, [this, addCode](wxCommandEvent&) { ShowAddCodeMenu(addCode); });
    // The menu is made afresh at each click, and ShowEditorMenu takes it over and frees it.
    bookmarks->Bind(wxEVT_BUTTON, [this, bookmarks](wxCommandEvent&) {
        ShowEditorMenu(bookmarks, m_pEditor->GetContextMenu().CreateBookmarksMenu());
    });
    macros->Bind(wxEVT_BUTTON, [this, macros](wxCommandEvent&) {
        ShowEditorMenu(macros, m_pEditor->GetContextMenu().CreateMacrosMenu());
    });
    advanced->Bind(wxEVT_BUTTON, [this, advanced](wxCommandEvent&) {
        ShowEditorMenu(advanced, m_pEditor->GetContextMenu().CreateAdvancedMenu());
    });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : std::initializer_list<wxWindow*>{addAction, addCode, edit, bookmarks, macros, advanced})
        row->Add(control, 0, wxRIGHT | wxEXPAND, 4);
    return row;
}

void CScriptEditorDlg::SetupEditor()
{
    const std::filesystem::path install = AppContext().GetInstallFolder();
    const SEventPanelPreferencesFiles files = EventPanelPreferencesFiles(AppContext().GetSettingsFolder(), install);
    m_pEditor->SetMainScript(false);
    if (m_pEvent)
        m_pEditor->SetScriptName(m_pEvent->m_strName);
    // Captures the help object by reference and not the panel, so that object must live as long as
    // the editor can call this.
    m_pEditor->SetActionHelp([&help = m_Help](const std::string& action) { help.ShowActionHelp(action); });
    m_pEditor->GetCodeList().LoadConstants(install / "Data");
    m_pEditor->GetCodeList().LoadGlobalVariables(install / "Data");
    // The catalogue's actions with the constants and globals make the completion words.
    m_pEditor->SetCatalogue(&m_Doc.Environment().ActionTemplates());
    m_pEditor->SetProjectScripts(&m_Doc.ClientData(), &m_Doc.ServerData());
    m_pEditor->SetLastActionChoice(&m_Doc.LastActionChoice());
    // Read from the shipped file until the author has settings of his own; written per user only.
    m_pEditor->SetPreferencesPath(files.m_Read.string());
    // Has to stand between the two path calls: moved below the second, it would take the write
    // path as its source.
    m_pEditor->LoadPreferences();
    m_pEditor->SetPreferencesPath(files.m_Write.string());
    m_pEditor->SetDoubleClickPreference(&m_Doc.Environment().Preferences());
    m_pEditor->SetWizardImagePath((install / "Data" / "aw.jpi").string());
    m_pEditor->SetScriptText(m_strScriptText);
    // The text goes in before the bookmarks, which mark places in it.
    if (m_pEvent)
        m_pEditor->ApplyBookmarks(m_pEvent->m_aBookmarks);
    m_pEditor->SetActionTipWindow(m_pQuickHelp);
    m_pEditor->SetSettingsCaption("Editor Settings");
    // Given as a function and not as a list, so the names are collected from the document at each
    // call and include variables added in the meantime.
    m_pEditor->SetVariableNames([this] {
        std::vector<std::string> names;
        m_Doc.GetVariableNames(names);
        return names;
    });
}

std::string CScriptEditorDlg::GetScriptText()
{
    // The kept copy is replaced even without an editor. Called before CreateContents, this would
    // empty the text that SetScriptText left for the editor, so callers check GetEditor first, as
    // StoreScripts of the tabs page does.
    m_strScriptText = m_pEditor ? m_pEditor->GetScriptText() : std::string();
    return m_strScriptText;
}

std::optional<std::string> CScriptEditorDlg::GetEditorText() const
{
    // No value means no editor, which a caller can tell from an empty script. The kept copy is not
    // touched.
    if (!m_pEditor)
        return std::nullopt;
    return m_pEditor->GetScriptText();
}

void CScriptEditorDlg::ShowHelpOfActionAtCaret()
{
    const std::string name = m_pEditor->GetActionAtCaret().m_strName;
    if (!name.empty())
        m_Help.ShowActionHelp(name);
}

wxMenu* CScriptEditorDlg::CreateAddCodeMenu() const
{
    auto* menu = new wxMenu;
    // Ids count up from 666 in list order, so the third template gets 668. InsertChosenTemplate
    // turns the id back into a position, so the ids must have no gaps.
    int id = kFirstCodeTemplateId;
    for (const auto& codeTemplate : m_Templates.GetTemplates())
        menu->Append(id++, AnsiToWx(codeTemplate->m_strName));
    return menu;
}

void CScriptEditorDlg::InsertChosenTemplate(int command)
{
    const auto& templates = m_Templates.GetTemplates();
    // Command 668 gives index 2. The check below drops a command under 666 or past the last
    // template, which with an empty list means any command.
    const int index = command - kFirstCodeTemplateId;
    if (index < 0 || index >= static_cast<int>(templates.size()))
        return;
    // The menu id is only a position in the list; the editor is given the template's own command
    // id.
    m_pEditor->InsertCodeTemplate(templates[static_cast<size_t>(index)]->m_nCommandID);
}

int CScriptEditorDlg::ChooseFromMenu(wxWindow* button, wxMenu& menu)
{
    // The editor takes the keyboard back from the clicked button before the menu opens.
    m_pEditor->SetFocus();
    // The button's position and the popup's are both relative to this panel, so the menu opens at
    // the button's lower left corner: a button at (100, 300) that is 24 high gives (100, 324).
    const wxPoint corner = button->GetPosition() + wxPoint(0, button->GetSize().y);
    // Waits until the menu closes and gives wxID_NONE when nothing was chosen, which both callers
    // test.
    const int chosen = GetPopupMenuSelectionFromUser(menu, corner);
    Refresh();
    return chosen;
}

void CScriptEditorDlg::ShowAddCodeMenu(wxWindow* button)
{
    std::unique_ptr<wxMenu> menu(CreateAddCodeMenu());
    const int chosen = ChooseFromMenu(button, *menu);
    if (chosen != wxID_NONE)
        InsertChosenTemplate(chosen);
}

void CScriptEditorDlg::ShowEditorMenu(wxWindow* button, wxMenu* menu)
{
    // Takes ownership, so the menu is freed after the choice and the caller must not use it again.
    std::unique_ptr<wxMenu> owned(menu);
    const int chosen = ChooseFromMenu(button, *owned);
    if (chosen != wxID_NONE)
        m_pEditor->RunMenuCommand(CCodeEditorContextMenu::CommandOfMenuId(chosen));
}
