/*
 * Edits a single file copy location through a name box and a folder box. SetLocation loads the
 * boxes, GetLocation builds a location from what they hold now, and OnKillActive checks that
 * location and keeps it in m_Location if it passes. Call OnKillActive before relying on
 * GetLocation, which ignores failed text conversions.
 */
#include "builder/ui/upload_settings_file_copy.h"

#include "builder/ui/location_name_check.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/shell_folder_dialog.h"
#include "foundation/ui/tab_order.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUploadSettingsFileCopy::CUploadSettingsFileCopy(wxWindow* parent, const CUploadLocationListEditor* list)
    : CBuildSettingsPage(parent, "UPLOAD_LOCATION_FILE_COPY"), m_pList(list)
{
    m_Location.m_nUploadMethod = CUploadLocation::MethodCopy;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Upload Location (File Copy)");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_pName = new wxTextCtrl(box, wxID_ANY);
    m_pFolder = new wxTextCtrl(box, wxID_ANY);
    m_pFolder->SetMinSize(wxSize(260, -1));
    auto* browse = new wxButton(box, wxID_ANY, "&Browse");
    browse->SetToolTip("Browse for the destination folder");
    // LabelFor takes the box it labels, so both boxes are made before the grid is filled.
    grid->Add(CTabOrder::LabelFor(m_pName, "&Name/ID:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pName, 1, wxEXPAND);
    grid->Add(CTabOrder::LabelFor(m_pFolder, "&Folder path:"), 0, wxALIGN_CENTER_VERTICAL);
    // The folder box and its button share one grid cell, as the grid has two columns.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pFolder, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(browse, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(row, 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(group, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
    m_NameEdit.Attach(m_pName);
    m_FolderEdit.Attach(m_pFolder);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
}

void CUploadSettingsFileCopy::SetLocation(const CUploadLocation& location)
{
    m_Location = location;
    // The name as loaded, which OnKillActive passes to the name check along with the new one.
    m_strEntryName = location.m_strID;
    m_pName->ChangeValue(AnsiToWx(location.m_strID));
    m_pFolder->ChangeValue(AnsiToWx(location.m_strLocation));
}

CUploadLocation CUploadSettingsFileCopy::GetLocation() const
{
    // Starting from m_Location keeps the fields this page does not show; only the method, ID and
    // folder are replaced.
    CUploadLocation location = m_Location;
    location.m_nUploadMethod = CUploadLocation::MethodCopy;
    WxToAnsi(m_pName->GetValue(), &location.m_strID);
    WxToAnsi(m_pFolder->GetValue(), &location.m_strLocation);
    return location;
}

bool CUploadSettingsFileCopy::OnKillActive()
{
    std::string text;
    // The converted text is thrown away: this only refuses characters the code page cannot hold,
    // before GetLocation converts the boxes again.
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &text, this) || !WxToAnsiOrRefuse(m_pFolder->GetValue(), &text, this))
        return false;
    const CUploadLocation location = GetLocation();
    if (!AcceptLocationName(m_pList, m_pName, location.m_strID, m_strEntryName))
        return false;
    // The path is tested only for being empty, not for whether the folder exists.
    if (location.m_strLocation.empty()) {
        RefuseBox(m_pFolder, "Notice", CUploadLocationListEditor::kNoFolderPathMessage);
        return false;
    }
    // Reached only when all checks pass, so a refused edit leaves the stored location unchanged.
    m_Location = location;
    return true;
}

void CUploadSettingsFileCopy::Browse()
{
    std::string folder;
    // The dialog is given the folder now in the box, which may not have been accepted yet.
    WxToAnsi(m_pFolder->GetValue(), &folder);
    CShellFolderDialog dialog("Select Folder", folder, this);
    // Unless a folder was chosen, the box keeps its text.
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    m_pFolder->ChangeValue(PathToWx(dialog.GetPath()));
}
