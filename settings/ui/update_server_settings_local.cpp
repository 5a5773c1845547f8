/*
 * Lays out the name and folder boxes and lets a folder dialog fill in the path. Name and folder
 * are the base page's own fields, so loading, storing, showing and checking all stay in the base,
 * and this page adds only the Browse step. OnBrowse first brings the fields up to date from the
 * boxes, then runs the dialog, and changes field and box together only after a folder was chosen
 * and its path converted.
 */
#include "settings/ui/update_server_settings_local.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/shell_folder_dialog.h"
#include "foundation/ui/tab_order.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUpdateServerSettingsLocal::CUpdateServerSettingsLocal(wxWindow* parent,
                                                       const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : CUpdateServerSettingsPage(parent, servers)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, "Server Info");
    wxWindow* infoBox = info->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_pName = new wxTextCtrl(infoBox, wxID_ANY);
    m_pLocation = new wxTextCtrl(infoBox, wxID_ANY);
    m_pLocation->SetMinSize(wxSize(260, -1));
    m_pBrowse = new wxButton(infoBox, wxID_ANY, "&Browse");
    m_pBrowse->SetBitmap(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(16, 16)));
    m_pBrowse->SetToolTip("Browse for a local update server folder");
    AddRow(grid, "&Name/ID:", m_pName);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(m_pLocation, 1, wxALIGN_CENTER_VERTICAL);
    folder->Add(m_pBrowse, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    // The row is put together by hand because AddRow takes a single control, while this cell holds
    // the box and the button in a sizer. The label is still made for the text box.
    grid->Add(CTabOrder::LabelFor(m_pLocation, "&Folder path:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(folder, 1, wxEXPAND);
    info->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(info, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // The edits attach to boxes that must already exist, so this follows the layout code.
    m_NameEdit.Attach(m_pName);
    m_LocationEdit.Attach(m_pLocation);
    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

void CUpdateServerSettingsLocal::OnBrowse()
{
    // Takes in what was typed, so the dialog starts at the folder now in the box and not at an
    // older m_strLocation. If a box cannot be read, the user has been told why and no dialog
    // opens.
    if (!TransferDataFromWindow())
        return;
    CShellFolderDialog dialog("Select Folder", m_strLocation, this,
                              wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST | wxDD_NEW_DIR_BUTTON);
    wxString chosen;
    int result = CShellFolderDialog::kCancelled;
    if (m_runFolderDialog) {
        result = m_runFolderDialog(dialog, chosen);
    } else {
        result = dialog.DoModal();
        chosen = dialog.GetDialog().GetPath();
    }
    std::string path;
    // The result is tested first, so a cancelled dialog never leads to a conversion message. The
    // text goes into a local, which leaves m_strLocation unchanged if the conversion is refused.
    if (result != CShellFolderDialog::kChosen || !WxToAnsiOrRefuse(chosen, &path, this))
        return;
    m_strLocation = path;
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_pLocation->ChangeValue(AnsiToWx(m_strLocation));
}
