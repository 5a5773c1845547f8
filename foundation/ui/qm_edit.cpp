/*
 * Adds editing help to a text box: a context menu, Ctrl shortcuts, insertions at the caret and a
 * spelling check. Attach binds the handlers to the box and, the first time, sets the spelling up;
 * menu picks and shortcut keys then lead to the same insertion methods. GetState gathers what the
 * box and the flags allow, and CQMEditMenu turns that into the entries to show and enable. The
 * insertions and the spelling check end in OnTextReplaced, which a derived class can override. The
 * spelling is closed when the box is destroyed or, at the latest, in the destructor.
 */
#include "foundation/ui/qm_edit.h"

#include "foundation/app_context.h"
#include "foundation/variable_name_source.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/insert_value_dlg.h"
#include "foundation/ui/spell_check_dlg.h"

#include <filesystem>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace {

constexpr char kPrefs[] = "Prefs";
// Both path dialogs open in this folder, but choosing a file is what updates it.
constexpr char kLastFolder[] = "LastQMBrowseFolder";

} // namespace

CQMEdit::~CQMEdit()
{
    CloseSpelling();
}

bool CQMEdit::Attach(wxWindow* box)
{
    // Once attached, a further call binds nothing, so a handler cannot run twice for one event;
    // the box passed then is ignored.
    if (m_pBox)
        return true;
    if (!CPathAutoComplete::Attach(box))
        return false;
    box->Bind(wxEVT_CONTEXT_MENU, &CQMEdit::OnContextMenu, this);
    box->Bind(wxEVT_KEY_DOWN, &CQMEdit::OnCtrlKey, this);
    box->Bind(wxEVT_MENU, &CQMEdit::OnCommand, this);
    box->Bind(wxEVT_DESTROY, &CQMEdit::OnBoxDestroyed, this);
    // Guarded apart from the binding because SetUpSpelling overwrites m_bSpelling, which must be
    // read as a wish just once.
    if (!m_bInitialised) {
        m_bInitialised = true;
        SetUpSpelling();
    }
    return true;
}

void CQMEdit::SetUpSpelling()
{
    IEditSpellingSource* source = EditSpellingSource();
    if (m_bSpelling && source)
        m_pSpelling = source->MakeSpelling();
    // The flag goes in as the wish and comes out as the result: without an installed source
    // m_pSpelling stays null and the flag turns false, as it does when SetUp fails.
    m_bSpelling = m_pSpelling && m_pSpelling->SetUp(m_bSpelling);
}

void CQMEdit::OnBoxDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows travel up to this handler too; the box's own is the one that
    // ends the spelling.
    if (event.GetEventObject() == m_pBox)
        CloseSpelling();
}

void CQMEdit::CloseSpelling()
{
    // The box's destruction and the destructor both come here; the reset below makes the second
    // call do nothing. With m_bSpelling cleared, the object is dropped without Close.
    if (m_pSpelling && m_bSpelling)
        m_pSpelling->Close();
    m_pSpelling.reset();
}

bool CQMEdit::IsReadOnly() const
{
    return m_pEntry && !m_pEntry->IsEditable();
}

CQMEditState CQMEdit::GetState() const
{
    CQMEditState state;
    if (!m_pEntry)
        return state;
    long from = 0;
    long to = 0;
    m_pEntry->GetSelection(&from, &to);
    state.m_bReadOnly = IsReadOnly();
    state.m_bCanUndo = m_pEntry->CanUndo();
    state.m_bClipboardHasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
                                wxTheClipboard->IsSupported(wxDF_TEXT);
    state.m_bHasSelection = from != to;
    // In an empty box from, to and the last position are all 0: nothing is selected, yet the
    // selection counts as covering all.
    state.m_bSelectionCoversAll = from == 0 && to == m_pEntry->GetLastPosition();
    state.m_bVariableAllowed = m_bVariableAllowed;
    state.m_bFilePathAllowed = m_bFilePathAllowed;
    state.m_bFolderPathAllowed = m_bFolderPathAllowed;
    state.m_bSpellingLoaded = m_bSpelling && m_pSpelling && m_pSpelling->IsAvailable();
    return state;
}

// The caller owns the returned menu; the Insert submenu belongs to that menu once appended.
wxMenu* CQMEdit::CreateContextMenu() const
{
    const CQMEditMenu rule = CQMEditMenu::For(GetState());
    auto* menu = new wxMenu;
    menu->Append(kUndo, "&Undo")->Enable(rule.m_bUndo);
    menu->AppendSeparator();
    menu->Append(kCut, "Cu&t")->Enable(rule.m_bCut);
    menu->Append(kCopy, "&Copy")->Enable(rule.m_bCopy);
    menu->Append(kPaste, "&Paste")->Enable(rule.m_bPaste);
    menu->Append(kDelete, "&Delete")->Enable(rule.m_bDelete);
    menu->AppendSeparator();
    menu->Append(kSelectAll, "Select &All")->Enable(rule.m_bSelectAll);
    if (rule.HasInsertMenu()) {
        auto* insert = new wxMenu;
        if (rule.m_bInsertVariable)
            insert->Append(kInsertVariable, "Variable...\tCtrl+B");
        if (rule.m_bInsertFilePath)
            insert->Append(kInsertFilePath, "File Path...\tCtrl+I");
        if (rule.m_bInsertFolderPath)
            insert->Append(kInsertFolderPath, "Folder Path...\tCtrl+D");
        menu->AppendSeparator();
        menu->AppendSubMenu(insert, "Insert");
    }
    if (rule.m_bSpelling)
        menu->Append(kCheckSpelling, "Check &Spelling...");
    return menu;
}

void CQMEdit::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_pBox)
        return;
    // A right click on a box without the focus selects its whole text first.
    if (wxWindow::FindFocus() != m_pBox) {
        m_pBox->SetFocus();
        m_pEntry->SelectAll();
    }
    // PopupMenu returns after the menu has closed, so the menu can be freed here. A pick reaches
    // the box as wxEVT_MENU and goes on to OnCommand.
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    m_pBox->PopupMenu(menu.get());
}

void CQMEdit::OnCtrlKey(wxKeyEvent& event)
{
    // Ctrl together with Alt is passed on, since some keyboard layouts report AltGr that way when
    // typing a character.
    if (!event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    const bool writable = !IsReadOnly();
    switch (event.GetKeyCode()) {
    case 'A': m_pEntry->SelectAll(); return;
    // A shortcut whose insertion is not allowed is still consumed: without Skip the key does not
    // reach the toolkit's own handling.
    case 'B': if (m_bVariableAllowed && writable) InsertVariable(); return;
    case 'I': if (m_bFilePathAllowed && writable) InsertFilePath(); return;
    case 'D': if (m_bFolderPathAllowed && writable) InsertFolderPath(); return;
    default: event.Skip();
    }
}

void CQMEdit::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kUndo: m_pEntry->Undo(); break;
    case kCut: m_pEntry->Cut(); break;
    case kCopy: m_pEntry->Copy(); break;
    case kPaste: m_pEntry->Paste(); break;
    case kDelete: m_pEntry->RemoveSelection(); break;
    case kSelectAll: m_pEntry->SelectAll(); break;
    case kInsertVariable: InsertVariable(); break;
    case kInsertFilePath: InsertFilePath(); break;
    case kInsertFolderPath: InsertFolderPath(); break;
    case kCheckSpelling: CheckSpelling(); break;
    default: event.Skip();
    }
}

void CQMEdit::ReplaceSelection(const wxString& text)
{
    long from = 0;
    long to = 0;
    m_pEntry->GetSelection(&from, &to);
    // With no selection from equals to, and the text goes in at the caret. With 1 to 3 selected in
    // "abcd", "X" gives "aXd".
    m_pEntry->Replace(from, to, text);
}

void CQMEdit::InsertVariable()
{
    if (!m_pEntry || IsReadOnly() || !m_bVariableAllowed)
        return;
    IVariableNameSource* source = VariableNameSource();
    if (m_aVariableNames.empty() && source)
        source->GetVariableNames(m_aVariableNames);
    CInsertValueDlg dialog(m_pBox, m_aVariableNames, "Insert Variable");
    if (dialog.ShowModal() != wxID_OK)
        return;
    ReplaceSelection(AnsiToWx(dialog.GetValue()));
    OnTextReplaced();
}

void CQMEdit::InsertFilePath()
{
    if (!m_pEntry || IsReadOnly() || !m_bFilePathAllowed)
        return;
    long from = 0;
    long to = 0;
    // Remembered before the dialog opens, because giving the focus back can change an entry's
    // selection. Afterwards the focus must come first, then the selection, then the replacement.
    m_pEntry->GetSelection(&from, &to);
    const std::string folder = AppContext().GetProfileString(kPrefs, kLastFolder, "");
    wxFileDialog dialog(m_pBox, "Open", wxString::FromUTF8(folder), "", "All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pBox->SetFocus();
    m_pEntry->SetSelection(from, to);
    ReplaceSelection(PrepareInsertedPath(dialog.GetPath()));
    const std::filesystem::path chosen(dialog.GetPath().utf8_string());
    // Stored with a closing slash: choosing /data/in/a.txt stores "/data/in/".
    AppContext().WriteProfileString(kPrefs, kLastFolder, chosen.parent_path().string() + "/");
    OnTextReplaced();
}

void CQMEdit::InsertFolderPath()
{
    if (!m_pEntry || IsReadOnly() || !m_bFolderPathAllowed)
        return;
    long from = 0;
    long to = 0;
    m_pEntry->GetSelection(&from, &to);
    const std::string folder = AppContext().GetProfileString(kPrefs, kLastFolder, "");
    wxDirDialog dialog(m_pBox, "Select Folder", wxString::FromUTF8(folder));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Focus before selection, as for a file. The remembered folder stays as it was.
    m_pBox->SetFocus();
    m_pEntry->SetSelection(from, to);
    ReplaceSelection(PrepareInsertedPath(dialog.GetPath()));
    OnTextReplaced();
}

void CQMEdit::CheckSpelling()
{
    if (!m_pEntry || !m_bSpelling || !m_pSpelling || !m_pSpelling->IsAvailable())
        return;
    std::string text;
    if (!WxToAnsiOrRefuse(m_pEntry->GetValue(), &text, m_pBox))
        return;
    // Check works on the local copy, so after a cancelled check the box still holds its old text,
    // even if some words had been replaced.
    const bool finished = m_pSpelling->Check(text, CSpellCheckDlg::Runner(m_pBox));
    if (finished)
        m_pEntry->SetValue(AnsiToWx(text));
    m_pBox->Show();
    m_pBox->SetFocus();
    // Drops a selection that taking the focus may have made, leaving the caret at the start.
    m_pEntry->SetSelection(0, 0);
    m_pEntry->SetInsertionPoint(0);
    // Comes last, so that an override finds the new text and the caret in place.
    if (finished)
        OnTextReplaced();
}
