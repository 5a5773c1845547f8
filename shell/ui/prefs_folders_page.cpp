/*
 * Lays out one row for each folder preference and ties its text box to the matching string through
 * BindPath.
 */
#include "shell/ui/prefs_folders_page.h"

#include "foundation/preferences.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void CPrefsFoldersPage::AddFolderRow(wxSizer* grid, const wxString& label, std::string& field, bool browse)
{
    // The box's name is the label without its mnemonic mark and final colon: "P&roject files:"
    // becomes "Project files".
    wxString name = label;
    name.Replace("&", "");
    name.RemoveLast();
    // The handler keeps a reference to the field, so the preferences must outlive the button.
    // Without browse the row gets no button.
    wxButton* button = browse ? MakeBrowseButton(this, [this, &field] { BrowseFolder(field); }) : nullptr;
    AddRow(grid, label, BindPath(this, field, name), button);
}

void CPrefsFoldersPage::CreateControls()
{
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->AddGrowableCol(1);
    AddFolderRow(grid, "&Temporary build files:", m_Prefs.m_strTempFilesFolder, true);
    AddFolderRow(grid, "&Default output folder:", m_Prefs.m_strClientOutputFolder, true);
    AddFolderRow(grid, "&Preference files:", m_Prefs.m_strPreferencesXMLLocation, true);
    AddFolderRow(grid, "P&roject files:", m_Prefs.m_strProjectsFolder, true);
    AddFolderRow(grid, "&Additional themes:", m_Prefs.m_strAdditionalThemesFolder, false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND);
    SetSizer(sizer);
}
