/*
 * Shows the upload locations in a list and runs commands on them from buttons, menus and keys.
 * RunCommand is the common way in and asks IsCommandEnabled first. The editor object changes the
 * caller's location list directly, after which the page brings the rows and buttons into line with
 * it. Adding and editing work on a copy in a nested sheet, and the list sees the result only after
 * OK. The check boxes are read into the locations when the page is left.
 */
#include "builder/ui/build_settings_upload_page.h"

#include "builder/ui/upload_settings_file_copy.h"
#include "builder/ui/upload_settings_ftp.h"
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "foundation/ui/drop_down_button.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/tab_order.h"
#include "builder/ui/upload_location_list_ctrl.h"

#include <wx/artprov.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The command of a key in force: the frame's, else the default's (a page shown without a frame).
int CommandOfShortcut(IFrameCommands& frame, const std::string& key)
{
    if (frame.GetFrameWindow())
        return frame.CommandOfShortcut(key);
    // Both tables are built on the first call that gets here and then kept. The commands must be
    // declared first, since the shortcut table is built from them, and its keys are canonicalized
    // before the first lookup by text.
    static const CMainFrameCommandTable commands;
    static const CShortcutTable defaults = [] {
        CShortcutTable table(commands);
        table.Canonicalize(&CanonicalKeyText);
        return table;
    }();
    return defaults.CommandOf(key);
}

// Turns a frame command into the page's own id. Zero means that the page has no counterpart, and
// OnListKey then leaves the key to the list control.
int PageCommandOf(int frameCommand)
{
    using namespace MainFrameCommand;
    switch (frameCommand) {
    case kEditDelete: return CBuildSettingsUploadPage::kDelete;
    case kEditSelectAll: return CBuildSettingsUploadPage::kSelectAll;
    case kEditCut: return CBuildSettingsUploadPage::kCut;
    case kEditCopy: return CBuildSettingsUploadPage::kCopy;
    case kEditPaste: return CBuildSettingsUploadPage::kPaste;
    case kEditUndo: return CBuildSettingsUploadPage::kUndo;
    case kEditRedo: return CBuildSettingsUploadPage::kRedo;
    default: return 0;
    }
}

wxBitmap ButtonArt(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_BUTTON, wxSize(16, 16));
}

// The 16 by 16 picture on a new location's tab: an arrow rising from a tray, drawn on the mask
// colour 0xCCCCCC so that only the drawing shows.
void ShowUploadPicture(wxBookCtrlBase& book)
{
    const wxColour mask(0xCC, 0xCC, 0xCC);
    wxBitmap picture(16, 16);
    {
        // The inner scope ends the DC before the mask is made, because a bitmap should not be used
        // elsewhere while it is still selected into a memory DC.
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        dc.SetPen(wxPen(wxColour(0x40, 0x40, 0x40)));
        dc.SetBrush(wxBrush(wxColour(0x80, 0x80, 0x80)));
        dc.DrawRectangle(2, 12, 12, 3);
        dc.SetPen(wxPen(wxColour(0x10, 0x50, 0xB0)));
        dc.SetBrush(wxBrush(wxColour(0x30, 0x78, 0xE0)));
        const wxPoint arrow[] = {{8, 1}, {14, 7}, {10, 7}, {10, 11}, {6, 11}, {6, 7}, {2, 7}};
        dc.DrawPolygon(7, arrow);
    }
    picture.SetMask(new wxMask(picture, mask));
    auto* images = new wxImageList(16, 16);
    images->Add(picture);
    // The book takes ownership of the image list and deletes it. The picture goes to page 0, so a
    // page must have been added before this function is called.
    book.AssignImageList(images);
    book.SetPageImage(0, 0);
}

} // namespace

CBuildSettingsUploadPage::CBuildSettingsUploadPage(wxWindow* parent,
                                                   std::vector<std::unique_ptr<CUploadLocation>>& locations,
                                                   const CDesignDoc* doc, IFrameCommands& commands,
                                                   const wxString& heading)
    : CBuildSettingsPage(parent, "UPLOAD"), m_locations(locations), m_pDoc(doc), m_Commands(commands)
{
    CreateControls(heading);
}

void CBuildSettingsUploadPage::CreateControls(const wxString& heading)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pList = new CUploadLocationListCtrl(this);
    m_pList->m_strColumnNames = {"Name", "Location", "Type", "Last Upload"};
    m_pList->m_aColumnWidths = {122, 181, 44, 99};
    m_pList->m_strProfileSection = "UploadLocationsList";
    // The editor is given the list control's model, so the control has to be made first. It also
    // works on the same location vector as the page, which is why row numbers serve as indexes
    // into m_locations.
    m_pEditor = std::make_unique<CUploadLocationListEditor>(m_locations, m_pList->GetModel());
    m_pList->Setup();
    m_pList->SetMinSize(wxSize(460, 200));
    wxStaticText* label = CTabOrder::LabelFor(m_pList, heading);
    label->Wrap(FromDIP(460));
    top->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pAdd = new CDropDownButton(this, kAdd, "&Add");
    m_pAdd->SetBitmap(ButtonArt(wxART_PLUS));
    m_pAdd->SetToolTip("Add a new upload location");
    m_pRemove = new wxButton(this, kDelete, "&Remove");
    m_pRemove->SetBitmap(ButtonArt(wxART_DELETE));
    m_pRemove->SetToolTip("Remove the selected upload location");
    m_pEdit = new wxButton(this, kProperties, "&Edit");
    m_pEdit->SetBitmap(ButtonArt(wxART_EDIT));
    m_pEdit->SetToolTip("Edit the selected upload location");
    buttons->Add(m_pAdd, 0, wxEXPAND);
    buttons->Add(m_pRemove, 0, wxLEFT, 6);
    buttons->Add(m_pEdit, 0, wxLEFT, 6);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);

    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowAddMenu(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kDelete); });
    m_pEdit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(kProperties); });
    Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RunCommand(kProperties); });
    m_pList->Bind(wxEVT_KEY_DOWN, &CBuildSettingsUploadPage::OnListKey, this);
    m_pList->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        std::unique_ptr<wxMenu> menu = CreateContextMenu();
        // PopupMenu returns only after the menu has closed, so the local pointer can own the menu.
        PopupMenu(menu.get());
    });
    // Choices from the Add menu and the context menu both arrive here, carrying the page's command
    // ids.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); });
    UpdateButtons();
}

bool CBuildSettingsUploadPage::OnKillActive()
{
    m_pList->ReadChecks();
    return true;
}

int CBuildSettingsUploadPage::CommandOfKey(int keyCode, int modifiers) const
{
    // Insert and Enter are settled before the shortcut table is asked, so a frame shortcut on the
    // bare key has no effect in this list. With a modifier, as in Ctrl+Insert, they go through the
    // table like other keys.
    if (modifiers == wxMOD_NONE && (keyCode == WXK_INSERT || keyCode == WXK_NUMPAD_INSERT))
        return kAdd;
    if (modifiers == wxMOD_NONE && (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER))
        return kProperties;
    const std::string key = KeyStrokeText(keyCode, modifiers);
    if (key.empty())
        return 0;
    return PageCommandOf(CommandOfShortcut(m_Commands, key));
}

void CBuildSettingsUploadPage::OnListKey(wxKeyEvent& event)
{
    const int command = CommandOfKey(event.GetKeyCode(), event.GetModifiers());
    // A key without a command is skipped so that the list control can still use it, for instance
    // to move the selection. A key whose command is known but disabled is swallowed instead.
    if (!command) {
        event.Skip();
        return;
    }
    if (command == kAdd)
        ShowAddMenu();
    else if (IsCommandEnabled(command))
        RunCommand(command);
}

bool CBuildSettingsUploadPage::IsCommandEnabled(int command) const
{
    using ECommand = CUploadLocationListEditor::ECommand;
    // Adding does not depend on the selection. For the other commands the editor decides, given
    // the number of selected rows. An id that is not the page's own ends in the default and counts
    // as disabled, so RunCommand ignores it.
    const size_t selected = m_pList->GetSelectedRows().size();
    switch (command) {
    case kAdd:
    case kAddFtp:
    case kAddSftp:
    case kAddFileCopy: return true;
    case kProperties: return m_pEditor->IsEnabled(ECommand::Edit, selected);
    case kDelete: return m_pEditor->IsEnabled(ECommand::Remove, selected);
    case kCut: return m_pEditor->IsEnabled(ECommand::Cut, selected);
    case kCopy: return m_pEditor->IsEnabled(ECommand::Copy, selected);
    case kPaste: return m_pEditor->IsEnabled(ECommand::Paste, selected);
    case kSelectAll: return m_pEditor->IsEnabled(ECommand::SelectAll, selected);
    case kUndo: return m_pEditor->IsEnabled(ECommand::Undo, selected);
    case kRedo: return m_pEditor->IsEnabled(ECommand::Redo, selected);
    default: return false;
    }
}

void CBuildSettingsUploadPage::RunCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    // Remove and Cut are the only cases that leave the switch by break and share the steps after
    // it. The value -1 stands for no row, and if the editor leaves it so, SelectRow only clears
    // the selection.
    int newSelection = -1;
    switch (command) {
    case kAdd: ShowAddMenu(); return;
    case kAddFtp: AddLocation(CUploadLocation::MethodFTP); return;
    case kAddSftp: AddLocation(CUploadLocation::MethodSFTP); return;
    case kAddFileCopy: AddLocation(CUploadLocation::MethodCopy); return;
    case kProperties: EditSelected(); return;
    case kDelete:
        m_pEditor->Remove(m_pList->GetSelectedRows(), &newSelection);
        break;
    case kCut:
        m_pEditor->Cut(m_pList->GetSelectedRows(), &newSelection);
        break;
    case kCopy: m_pEditor->Copy(m_pList->GetSelectedRows()); return;
    case kPaste: Paste(); return;
    case kSelectAll: m_pList->SelectAll(); UpdateButtons(); return;
    case kUndo: m_pEditor->Undo(); ReloadRows(); return;
    case kRedo: m_pEditor->Redo(); ReloadRows(); return;
    default: return;
    }
    // Remove and Cut: the rows follow the list, the row at the first removed place is selected.
    m_pList->RefreshItems();
    SelectRow(newSelection);
    UpdateButtons();
}

void CBuildSettingsUploadPage::Paste()
{
    // The new rows come at the end with their own check boxes; the others keep theirs.
    const size_t before = m_locations.size();
    m_pEditor->Paste();
    // The old size marks the first new row. With three locations before and two pasted, rows 3 and
    // 4 are inserted; if nothing was pasted, the loop does not run.
    for (size_t row = before; row < m_locations.size(); ++row)
        m_pList->InsertLocationItem(m_locations[row].get(), static_cast<int>(row));
    UpdateButtons();
}

void CBuildSettingsUploadPage::ReloadRows()
{
    m_pList->RefreshItems();
    // The check marks are applied after the refresh, so that they go onto the rows the list has
    // now.
    m_pList->ApplyChecks();
    UpdateButtons();
}

void CBuildSettingsUploadPage::SelectRow(long row)
{
    m_pList->DeselectAll();
    // A row outside the list leaves nothing selected. With two rows, 0 and 1 go on, while -1 and 2
    // stop here.
    if (row < 0 || row >= m_pList->GetItemCount())
        return;
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pList->EnsureVisible(row);
}

// Uses the same test as RunCommand, so buttons and commands agree. Code that changes the rows or
// the selection has to call it, or the buttons keep their earlier state.
void CBuildSettingsUploadPage::UpdateButtons()
{
    m_pEdit->Enable(IsCommandEnabled(kProperties));
    m_pRemove->Enable(IsCommandEnabled(kDelete));
}

void CBuildSettingsUploadPage::ShowAddMenu()
{
    wxMenu menu;
    menu.Append(kAddFtp, "&FTP");
    menu.Append(kAddSftp, "&SFTP");
    menu.Append(kAddFileCopy, "&File Copy");
    const wxRect button = m_pAdd->GetRect();
    // GetRect is relative to the page, the button's parent, and PopupMenu expects the same
    // coordinates. The choice comes back through the page's menu handler.
    PopupMenu(&menu, wxPoint(button.GetRight(), button.GetTop()));
}

std::unique_ptr<wxMenu> CBuildSettingsUploadPage::CreateContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    // Each entry's enabling is fixed when the menu is built, so a fresh menu is needed for each
    // opening.
    const auto add = [&](int id, const char* text) { menu->Append(id, text)->Enable(IsCommandEnabled(id)); };
    add(kUndo, "&Undo");
    add(kRedo, "&Redo");
    menu->AppendSeparator();
    add(kCut, "Cu&t");
    add(kCopy, "&Copy");
    add(kPaste, "&Paste");
    add(kDelete, "&Delete");
    menu->AppendSeparator();
    add(kSelectAll, "Select &All");
    menu->AppendSeparator();
    // Leads through RunCommand to the Add menu, where the kind of location is chosen.
    add(kAdd, "&Add...");
    menu->AppendSeparator();
    add(kProperties, "Pr&operties");
    return menu;
}

// The location is both input and result: it is overwritten only after OK, so a cancelled sheet
// leaves the caller's copy as it was. Exactly one of the two page pointers is set, and the final
// choice between them relies on that.
bool CBuildSettingsUploadPage::RunEditor(CUploadLocation& location, bool adding)
{
    // A method that is neither SFTP nor file copy gets the FTP caption, and the test below gives
    // it the FTP page in the same way.
    const char* caption = location.m_nUploadMethod == CUploadLocation::MethodSFTP ? "Upload Location (SFTP)"
                          : location.m_nUploadMethod == CUploadLocation::MethodCopy ? "Upload Location (File Copy)"
                                                                                    : "Upload Location (FTP)";
    CQMResizePropSheet sheet(this, caption);
    sheet.CreateSheetButtons();
    CBuildSettingsPage::AttachToSheet(sheet);
    CUploadSettingsFTP* ftp = nullptr;
    CUploadSettingsFileCopy* copy = nullptr;
    if (location.m_nUploadMethod == CUploadLocation::MethodCopy) {
        copy = new CUploadSettingsFileCopy(sheet.GetBookCtrl(), m_pEditor.get());
        copy->SetLocation(location);
        copy->AddTo(sheet, "Settings");
    } else {
        ftp = new CUploadSettingsFTP(sheet.GetBookCtrl(), location.m_nUploadMethod == CUploadLocation::MethodSFTP,
                                     m_pEditor.get(), m_pDoc);
        ftp->SetLocation(location);
        ftp->AddTo(sheet, "Settings");
    }
    if (adding)
        ShowUploadPicture(*sheet.GetBookCtrl());
    sheet.LayoutDialog();
    sheet.CentreOnParent();
    const int result = m_runSheet ? m_runSheet(sheet) : sheet.ShowModal();
    if (result != wxID_OK)
        return false;
    // The page is a child window of the sheet's book and goes away with the sheet, so its location
    // is copied out before the sheet leaves scope.
    location = ftp ? ftp->GetLocation() : copy->GetLocation();
    return true;
}

bool CBuildSettingsUploadPage::AddLocation(int32_t method)
{
    CUploadLocation location = m_pEditor->NewLocation(method);
    if (!RunEditor(location, true))
        return false;
    // Set after the editor has returned its location, so the new entry has the kind that was asked
    // for and starts out enabled for upload, whatever the sheet gave back.
    location.m_nUploadMethod = method;
    location.m_bUpload = 1;
    m_pList->DeselectAll();
    // The index that Add returns is used both for the stored location and for its list row. The
    // stored object is handed to the list, not the local copy, which ends with this function.
    const size_t row = m_pEditor->Add(location);
    m_pList->InsertLocationItem(m_locations[row].get(), static_cast<int>(row));
    SelectRow(static_cast<long>(row));
    m_pList->SetFocus();
    UpdateButtons();
    return true;
}

bool CBuildSettingsUploadPage::EditSelected()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    // The count is tested first because front() on an empty vector is not allowed. The method is
    // public, so it checks the selection itself and does not count on RunCommand having done so.
    if (rows.size() != 1 || !CUploadLocationListEditor::CanEdit(m_pEditor->GetAt(rows.front())))
        return false;
    // The sheet works on a copy, so Cancel leaves the stored location alone. After OK the changed
    // copy goes back through the editor under the same row number.
    CUploadLocation location = *m_pEditor->GetAt(rows.front());
    if (!RunEditor(location, false))
        return false;
    m_pEditor->Edit(rows.front(), location);
    m_pList->RefreshItem(static_cast<long>(rows.front()));
    m_pList->SetFocus();
    return true;
}
