/*
 * Runs the include scripts page: a list, five buttons and a popup menu, all acting through one
 * CIncludeListEditor. The editor does the changes, while the page supplies the selected rows, asks
 * the user where needed, and then refreshes the list, selection and buttons. Menu commands are
 * looked up in a table that pairs each with the editor's command, for its enabled state, and with
 * the page's handler. The buttons call the same handlers, so both ways behave alike.
 */
#include "settings/ui/gen_design_script_files_pg.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "settings/ui/sheet_page_controls.h"
#include "project/design_doc.h"
#include "settings/ui/script_file_props_dlg.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "settings/ui/include_files_list_ctrl.h"
#include "settings/ui/list_page_commands.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

namespace {

// Places in m_pButtons. The actions array in the constructor lists its handlers in this same
// order.
enum { kAdd, kRemove, kEdit, kUp, kDown };

struct SIncludeCommand {
    int m_nCommand;
    CIncludeListEditor::ECommand m_eCommand;
    // A pointer to a member function, called on the page in RunCommand. The table stands outside
    // the class, so the handlers it names must be accessible from here.
    void (CGenDesignScriptFilesPg::*m_pRun)();
};

// A command missing from this table is reported as disabled and does nothing when run.
constexpr SIncludeCommand kIncludeCommands[] = {
    {MainFrameCommand::kEditUndo, CIncludeListEditor::ECommand::Undo, &CGenDesignScriptFilesPg::OnUndo},
    {MainFrameCommand::kEditRedo, CIncludeListEditor::ECommand::Redo, &CGenDesignScriptFilesPg::OnRedo},
    {MainFrameCommand::kEditCut, CIncludeListEditor::ECommand::Cut, &CGenDesignScriptFilesPg::OnCut},
    {MainFrameCommand::kEditCopy, CIncludeListEditor::ECommand::Copy, &CGenDesignScriptFilesPg::OnCopy},
    {MainFrameCommand::kEditPaste, CIncludeListEditor::ECommand::Paste, &CGenDesignScriptFilesPg::OnPaste},
    {MainFrameCommand::kEditDelete, CIncludeListEditor::ECommand::Remove, &CGenDesignScriptFilesPg::OnRemove},
    {MainFrameCommand::kEditSelectAll, CIncludeListEditor::ECommand::SelectAll, &CGenDesignScriptFilesPg::OnSelectAll},
    {MainFrameCommand::kListAdd, CIncludeListEditor::ECommand::Add, &CGenDesignScriptFilesPg::OnAdd},
    {MainFrameCommand::kListMoveUp, CIncludeListEditor::ECommand::MoveUp, &CGenDesignScriptFilesPg::OnMoveUp},
    {MainFrameCommand::kListMoveDown, CIncludeListEditor::ECommand::MoveDown, &CGenDesignScriptFilesPg::OnMoveDown},
    {MainFrameCommand::kListProperties, CIncludeListEditor::ECommand::Edit, &CGenDesignScriptFilesPg::OnEdit},
};

const SIncludeCommand* FindIncludeCommand(int command)
{
    for (const SIncludeCommand& entry : kIncludeCommands)
        if (entry.m_nCommand == command)
            return &entry;
    return nullptr;
}

} // namespace

CGenDesignScriptFilesPg::CGenDesignScriptFilesPg(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands)
    : CProjectSheetPage(parent, "INCLUDES"), m_doc(doc), m_Commands(commands)
{
    m_pList = new CIncludeFilesListCtrl(this);
    m_pList->SetName("Include scripts");
    m_pList->m_strColumnNames = {"Filename"};
    m_pList->m_aColumnWidths = {400};
    // Needs the list's model, so the list control is created first. UpdateButtons uses the editor
    // and has to wait for it in turn.
    m_pEditor =
        std::make_unique<CIncludeListEditor>(doc.IncludeList().GetFiles(), m_pList->GetModel());
    m_pList->Setup();
    m_pButtons[kAdd] = MakeIconButton(this, "&Add", wxART_PLUS, "Add a script file");
    m_pButtons[kRemove] = MakeIconButton(this, "&Remove", wxART_MINUS, "Remove selected script file(s)");
    m_pButtons[kEdit] = MakeIconButton(this, "&Edit", wxART_EDIT, "Edit selected script file");
    m_pButtons[kUp] = MakeIconButton(this, "", wxART_GO_UP, "Move selected script file up");
    m_pButtons[kDown] = MakeIconButton(this, "", wxART_GO_DOWN, "Move selected script file down");
    // The arrows show no text; a screen reader reads their names.
    m_pButtons[kUp]->SetName("Up");
    m_pButtons[kDown]->SetName("Dn");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : m_pButtons)
        buttons->Add(button, 0, wxRIGHT, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(buttons, 0, wxALL, 8);
    SetSizer(top);
    const std::function<void()> actions[] = {[this] { OnAdd(); }, [this] { OnRemove(); }, [this] { OnEdit(); },
                                             [this] { OnMoveUp(); }, [this] { OnMoveDown(); }};
    // Each handler takes its own copy of the action, because the array is gone when the
    // constructor returns. For i = 2 the Edit button gets OnEdit.
    for (int i = 0; i < 5; ++i)
        m_pButtons[i]->Bind(wxEVT_BUTTON, [action = actions[i]](wxCommandEvent&) { action(); });
    // CallAfter delays the update until the current event has been handled, so the buttons are set
    // from the selection as it then stands.
    Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { CallAfter([this] { UpdateButtons(); }); });
    Bind(EVT_OBJECT_LIST_DOUBLE_CLICK, [this](wxCommandEvent&) { OnEdit(); });
    CListPageCommands::Attach(
        m_pList, ListPopupMenus::kManager, m_Commands, [this](int command) { return IsCommandEnabled(command); },
        [this](int command) { RunCommand(command); });
    // Sets the first state of the buttons, before any selection event has come.
    UpdateButtons();
}

bool CGenDesignScriptFilesPg::IsCommandEnabled(int command) const
{
    const SIncludeCommand* entry = FindIncludeCommand(command);
    // The lookup result is tested first; the short circuit keeps a null entry from being read.
    return entry && m_pEditor->IsEnabled(entry->m_eCommand, m_pList->GetSelectedRows());
}

void CGenDesignScriptFilesPg::RunCommand(int command)
{
    // Does not ask IsCommandEnabled itself. OnRemove and OnEdit check for an empty selection on
    // their own.
    if (const SIncludeCommand* entry = FindIncludeCommand(command))
        (this->*entry->m_pRun)();
}

void CGenDesignScriptFilesPg::Refill()
{
    // The buttons come after the refresh, since what is enabled depends on the rows and the
    // selection.
    m_pList->RefreshItems();
    UpdateButtons();
}

void CGenDesignScriptFilesPg::SelectRow(int row)
{
    // Clears the old selection first, so that at most the given row ends up selected. A negative
    // row means none: the selection is cleared and nothing more is done.
    DeselectAllListItems(m_pList);
    if (row < 0)
        return;
    // The same bits serve as value and mask, so both states are switched on and the others are
    // left alone. Focus goes with selection so that the arrow keys continue from this row.
    const int state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    m_pList->SetItemState(row, state, state);
    m_pList->EnsureVisible(row);
}

void CGenDesignScriptFilesPg::UpdateButtons()
{
    using C = CIncludeListEditor::ECommand;
    // Read once, so all four buttons are judged on the same selection. Add is left out and is not
    // switched here.
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    m_pButtons[kRemove]->Enable(m_pEditor->IsEnabled(C::Remove, rows));
    m_pButtons[kEdit]->Enable(m_pEditor->IsEnabled(C::Edit, rows));
    m_pButtons[kUp]->Enable(m_pEditor->IsEnabled(C::MoveUp, rows));
    m_pButtons[kDown]->Enable(m_pEditor->IsEnabled(C::MoveDown, rows));
}

std::string CGenDesignScriptFilesPg::ChooseFile(const std::string& startFolder)
{
    // When m_ChooseFile is set it replaces the dialog altogether, and its result is returned
    // unchanged.
    if (m_ChooseFile)
        return m_ChooseFile(startFolder);
    wxFileDialog dialog(this, wxFileSelectorPromptStr, PathToWx(ToNativePath(startFolder).string()), wxEmptyString,
                        "All Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    std::string path;
    // A cancelled dialog and a path that cannot be converted both give an empty string, which
    // OnAdd takes as nothing to add.
    if (dialog.ShowModal() != wxID_OK || !WxToAnsiOrRefuse(dialog.GetPath(), &path, this))
        return {};
    return path;
}

void CGenDesignScriptFilesPg::OnAdd()
{
    const std::string last = AppContext().GetProfileString("Preferences", "LastScriptFolder", "");
    // StartFolder picks the dialog's folder from the program folder and the stored last folder,
    // which is empty when the setting does not exist.
    const std::string path = ChooseFile(CIncludeListEditor::StartFolder(m_doc.GetProgramFolder(), last));
    if (!path.empty())
        AddFile(path);
}

void CGenDesignScriptFilesPg::AddFile(const std::string& path)
{
    // Drops the old selection before the list grows, so the commands no longer apply to the rows
    // chosen earlier.
    DeselectAllListItems(m_pList);
    m_pEditor->Add(path);
    Refill();
}

void CGenDesignScriptFilesPg::OnRemove()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    if (rows.empty())
        return;
    // All questions are asked before anything is removed. With two required files among three
    // rows, Yes and then No leaves all three in the list.
    for (const std::string& file : m_pEditor->RequiredFilesRemoved(rows)) {
        if (Notifier().Ask("Confirm", CIncludeListEditor::RemoveRequiredQuestion(file), NotifyAnswer::No) !=
            NotifyAnswer::Yes)
            return;
    }
    // Remove reports through this which row to select next. If it stays -1, SelectRow only clears
    // the selection.
    int selection = -1;
    m_pEditor->Remove(rows, &selection);
    m_pList->RefreshItems();
    SelectRow(selection);
    UpdateButtons();
}

void CGenDesignScriptFilesPg::OnEdit()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    // A double click also leads here, so an empty selection has to be handled although the Edit
    // button may be disabled.
    if (rows.empty())
        return;
    CScriptFilePropsDlg dialog(this);
    // Only the first selected row is edited. The dialog gets a copy of its path, so a cancel
    // leaves the entry untouched.
    dialog.m_strPath = m_pEditor->GetAt(rows.front())->m_strFilename;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pEditor->Edit(rows.front(), dialog.m_strPath);
    m_pList->RefreshItems();
    m_pList->SetFocus();
}

void CGenDesignScriptFilesPg::OnMoveUp()
{
    // The editor returns the row to select after the move, or a negative number when there is
    // nothing to follow. In that case list and selection stay as they are.
    const int row = m_pEditor->MoveUp(m_pList->GetSelectedRows());
    if (row < 0)
        return;
    m_pList->RefreshItems();
    SelectRow(row);
    UpdateButtons();
}

void CGenDesignScriptFilesPg::OnMoveDown()
{
    const int row = m_pEditor->MoveDown(m_pList->GetSelectedRows());
    if (row < 0)
        return;
    // The list is refreshed before SelectRow, so the selection lands on rows already in their new
    // order.
    m_pList->RefreshItems();
    SelectRow(row);
    UpdateButtons();
}

void CGenDesignScriptFilesPg::OnCopy()
{
    m_pEditor->Copy(m_pList->GetSelectedRows());
}

void CGenDesignScriptFilesPg::OnCut()
{
    // Rows are removed only after a successful copy. OnRemove may still ask about required files;
    // if the user declines, the rows stay and the copy has been made all the same.
    if (m_pEditor->Copy(m_pList->GetSelectedRows()))
        OnRemove();
}

void CGenDesignScriptFilesPg::OnPaste()
{
    // Refreshes only when the editor reports success, as do undo and redo below.
    if (m_pEditor->Paste())
        Refill();
}

void CGenDesignScriptFilesPg::OnUndo()
{
    if (m_pEditor->Undo())
        Refill();
}

void CGenDesignScriptFilesPg::OnRedo()
{
    if (m_pEditor->Redo())
        Refill();
}

void CGenDesignScriptFilesPg::OnSelectAll()
{
    m_pList->SelectAll();
    // Brings the buttons up to date at once, without waiting for a selection event.
    UpdateButtons();
}
