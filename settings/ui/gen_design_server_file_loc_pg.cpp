/*
 * Shows a list of servers with buttons over a vector the caller owns. The buttons, double clicks,
 * the context menu and the frame's keys all end in RunCommand, which checks IsCommandEnabled and
 * then hands the selected rows to the list editor. Commands that change the list finish in
 * AfterListChange, which redraws it, selects a row and updates the buttons. Add and Edit first run
 * a server's editor sheet and touch the list's editor only after OK.
 */
#include "settings/ui/gen_design_server_file_loc_pg.h"

#include "project/server_file_location.h"
#include "settings/ui/update_server_editor.h"
#include "settings/update_server_list_editor.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/drop_down_button.h"
#include "settings/ui/list_page_commands.h"
#include "settings/ui/update_server_list_ctrl.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// An empty label gives a picture-only button: wxBU_EXACTFIT drops the standard minimum width, so
// the two arrows stay small.
wxButton* ServerPageButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip)
{
    auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                label.empty() ? wxBU_EXACTFIT : 0);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

// Gives -1 for an id that is no Add entry, including the wxID_NONE of a dismissed menu;
// ShowAddMenu then adds nothing.
int32_t ServerTypeOfAddEntry(int id)
{
    switch (id) {
    case CGenDesignServerFileLocPg::kAddHTTP: return CServerFileLocation::TypeHTTP;
    case CGenDesignServerFileLocPg::kAddHTTPS: return CServerFileLocation::TypeHTTPS;
    case CGenDesignServerFileLocPg::kAddFTP: return CServerFileLocation::TypeFTP;
    case CGenDesignServerFileLocPg::kAddLAN: return CServerFileLocation::TypeLAN;
    default: return -1;
    }
}

} // namespace

// The vector is held by reference, so it must outlive the page.
CGenDesignServerFileLocPg::CGenDesignServerFileLocPg(wxWindow* parent,
                                                     std::vector<std::unique_ptr<CServerFileLocation>>& servers,
                                                     IFrameCommands& commands)
    : wxPanel(parent), m_servers(servers), m_Commands(commands)
{
    CreateControls();
}

// Defined here because deleting the list editor through its unique_ptr needs the complete class,
// which the header only declares.
CGenDesignServerFileLocPg::~CGenDesignServerFileLocPg() = default;

void CGenDesignServerFileLocPg::CreateControls()
{
    using namespace MainFrameCommand;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pList = new CUpdateServerListCtrl(this);
    m_pList->m_strColumnNames = {"Name", "Location", "Type"};
    m_pList->m_aColumnWidths = {127, 321, 69};
    m_pList->m_strProfileSection = "ServerFileList";
    // The editor takes the list control's model along with the vector, so the control has to exist
    // first.
    m_pEditor = std::make_unique<CUpdateServerListEditor>(m_servers, m_pList->GetModel());
    m_pList->Setup();
    m_pList->SetMinSize(FromDIP(wxSize(540, 220)));
    top->Add(m_pList, 1, wxEXPAND | wxALL, 10);

    m_pAdd = new CDropDownButton(this, wxID_ANY, "&Add");
    m_pAdd->SetBitmap(wxArtProvider::GetBitmap(wxART_PLUS, wxART_BUTTON, wxSize(16, 16)));
    m_pAdd->SetToolTip("Add a new Ravolin Server");
    m_pEdit = ServerPageButton(this, "&Edit", wxART_EDIT, "Edit the selected Ravolin Server");
    m_pRemove = ServerPageButton(this, "&Remove", wxART_DELETE, "Remove the selected Ravolin Server");
    m_pMoveUp = ServerPageButton(this, "", wxART_GO_UP,
                           "Move the selected Ravolin Server up in the list (increase its priority)");
    // With no caption to go by, the button gets a window name it can be looked up by.
    m_pMoveUp->SetName("Move Up");
    m_pMoveDown = ServerPageButton(this, "", wxART_GO_DOWN,
                             "Move the selected Ravolin Server down in the list (decrease its priority)");
    m_pMoveDown->SetName("Move Down");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pAdd, 0, wxEXPAND);
    buttons->Add(m_pEdit, 0, wxLEFT, 6);
    buttons->Add(m_pRemove, 0, wxLEFT, 6);
    buttons->Add(m_pMoveUp, 0, wxLEFT | wxEXPAND, 12);
    buttons->Add(m_pMoveDown, 0, wxLEFT | wxEXPAND, 6);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);

    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kListAdd); });
    m_pEdit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kListProperties); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kEditDelete); });
    m_pMoveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kListMoveUp); });
    m_pMoveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kListMoveDown); });
    // Bound on the page rather than the list: command events climb from a child window to its
    // parent.
    Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
    Bind(EVT_OBJECT_LIST_DOUBLE_CLICK, [this](wxCommandEvent&) { RunCommand(kListProperties); });
    // Handlers bound here run before those of the control's own class, so Skip lets the event
    // travel on to them.
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { UpdateButtons(); event.Skip(); });
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) { UpdateButtons(); event.Skip(); });
    CListPageCommands::Attach(
        m_pList, ListPopupMenus::kManager, m_Commands, [this](int command) { return IsCommandEnabled(command); },
        [this](int command) { RunCommand(command); });
    // No selection event has arrived yet, so the buttons' first state is set by hand.
    UpdateButtons();
}

std::string CGenDesignServerFileLocPg::GetUniqueServerTitle() const
{
    return m_pEditor->GetUniqueServerTitle();
}

// Asks afresh with the current selection on each call; no enabled state is kept that could go
// stale.
bool CGenDesignServerFileLocPg::IsCommandEnabled(int command) const
{
    return m_pEditor->IsEnabled(command, m_pList->GetSelectedRows());
}

void CGenDesignServerFileLocPg::UpdateButtons()
{
    using namespace MainFrameCommand;
    m_pEdit->Enable(IsCommandEnabled(kListProperties));
    m_pRemove->Enable(IsCommandEnabled(kEditDelete));
    m_pMoveUp->Enable(IsCommandEnabled(kListMoveUp));
    m_pMoveDown->Enable(IsCommandEnabled(kListMoveDown));
}

// Tests the command again because a double click or a key can arrive whatever state the buttons
// are in. Cases that break have changed the list and go on to AfterListChange; those that return
// leave it alone or, like Add and Edit, do their own refreshing.
void CGenDesignServerFileLocPg::RunCommand(int command)
{
    using namespace MainFrameCommand;
    if (!IsCommandEnabled(command))
        return;
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    // Stays -1 for Paste, Undo and Redo, so no row is selected after them.
    int selection = -1;
    switch (command) {
    case kListAdd: ShowAddMenu(); return;
    case kListProperties: EditSelected(); return;
    case kEditDelete: m_pEditor->Remove(rows, &selection); break;
    case kEditCut: m_pEditor->Cut(rows, &selection); break;
    case kEditCopy: m_pEditor->Copy(rows); return;
    case kEditPaste: m_pEditor->Paste(); break;
    case kListMoveUp: selection = m_pEditor->MoveUp(rows); break;
    case kListMoveDown: selection = m_pEditor->MoveDown(rows); break;
    case kEditUndo: m_pEditor->Undo(); break;
    case kEditRedo: m_pEditor->Redo(); break;
    case kEditSelectAll: m_pList->SelectAll(); UpdateButtons(); return;
    default: return;
    }
    AfterListChange(selection);
}

// Selection goes by row number, so it is cleared before the refresh; otherwise the old rows would
// stay marked while showing other servers. SelectOnly comes after the refresh because it checks
// the row against the item count: row 3 is accepted only once the list shows at least four.
void CGenDesignServerFileLocPg::AfterListChange(int selection)
{
    m_pList->DeselectAll();
    m_pList->RefreshItems();
    SelectOnly(selection);
    UpdateButtons();
}

// Leaves other selected rows as they are, so the caller deselects first. A row outside the list is
// ignored: with four items, both -1 and 4 do nothing.
void CGenDesignServerFileLocPg::SelectOnly(int row)
{
    if (row < 0 || row >= m_pList->GetItemCount())
        return;
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pList->EnsureVisible(row);
}

// The caller owns the menu. An entry added here also needs a case in ServerTypeOfAddEntry, or
// choosing it does nothing.
std::unique_ptr<wxMenu> CGenDesignServerFileLocPg::CreateAddMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kAddHTTP, "&HTTP Server");
    menu->Append(kAddHTTPS, "HTTP&S Server");
    menu->Append(kAddFTP, "&FTP Server");
    menu->Append(kAddLAN, "&LAN/Local Server");
    return menu;
}

void CGenDesignServerFileLocPg::ShowAddMenu()
{
    std::unique_ptr<wxMenu> menu = CreateAddMenu();
    // GetRect is relative to the page, the same coordinates the page's popup call expects.
    const wxRect button = m_pAdd->GetRect();
    const int chosen = m_runAddMenu ? m_runAddMenu(*menu)
                                    : GetPopupMenuSelectionFromUser(*menu, wxPoint(button.GetRight(), button.GetTop()));
    const int32_t type = ServerTypeOfAddEntry(chosen);
    if (type >= 0)
        AddServer(type);
}

bool CGenDesignServerFileLocPg::AddServer(int32_t type)
{
    // The sheet edits this local record, so a cancelled Add leaves the list untouched.
    CServerFileLocation server = m_pEditor->NewServer(type);
    CUpdateServerEditor editor(m_servers);
    editor.m_bNewServer = true;
    editor.m_runSheet = m_runSheet;
    if (editor.Edit(&server, this) != CUpdateServerEditor::IDOK)
        return false;
    AfterListChange(static_cast<int>(m_pEditor->Add(server)));
    return true;
}

bool CGenDesignServerFileLocPg::EditSelected()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    if (rows.size() != 1)
        return false;
    CUpdateServerEditor editor(m_servers);
    editor.m_runSheet = m_runSheet;
    // Unlike AddServer, this hands the sheet the list's own entry, and Edited is called only after
    // OK.
    if (editor.Edit(m_pEditor->GetAt(rows.front()), this) != CUpdateServerEditor::IDOK)
        return false;
    m_pEditor->Edited();
    // No row has moved, so the selection can stay and AfterListChange is not needed.
    m_pList->RefreshItems();
    m_pList->SetFocus();
    return true;
}
