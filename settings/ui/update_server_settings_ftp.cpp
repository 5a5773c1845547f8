/*
 * Builds the login and passive-mode controls on top of the shared network page and carries the
 * passive-mode flag along the base's path. LoadFrom copies a record into the fields, ShowFields
 * puts them in the controls, ReadFields takes them back, and StoreInto writes them to a record.
 * Each override runs the base step first and then adds the flag, so an edit stays in the page
 * until StoreInto is called.
 */
#include "settings/ui/update_server_settings_ftp.h"

#include "project/server_file_location.h"
#include "settings/update_server_list_editor.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUpdateServerSettingsFTP::CUpdateServerSettingsFTP(wxWindow* parent,
                                                   const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : CNetworkServerSettingsPage(parent, servers, 21, "anonymous", "pluto@")
{
    // Sets the field, not the box: the text appears in the box once TransferDataToWindow runs.
    m_strLocation = CUpdateServerListEditor::kPlaceholderFtpFolder;
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* info = MakeNetworkServerInfo("&Folder address:");
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* auth = new wxStaticBoxSizer(wxVERTICAL, this, "Authentication");
    // The login controls are children of the static box, not of the page, so that they belong to
    // the frame drawn around them.
    wxWindow* authBox = auth->GetStaticBox();
    auto* login = new wxFlexGridSizer(2, 6, 8);
    login->AddGrowableCol(1);
    m_pUserName = new wxTextCtrl(authBox, wxID_ANY);
    m_pPassword = new wxTextCtrl(authBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    AddRow(login, "&Username:", m_pUserName);
    AddRow(login, "Pass&word:", m_pPassword);
    auth->Add(login, 0, wxEXPAND | wxALL, 8);
    m_pPassive = new wxCheckBox(authBox, wxID_ANY, "Use passive &mode");
    auth->Add(m_pPassive, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(auth, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // Comes last, when the network boxes and the login boxes have all been created.
    AttachEdits();
}

void CUpdateServerSettingsFTP::LoadFrom(const CServerFileLocation& entry)
{
    CNetworkServerSettingsPage::LoadFrom(entry);
    m_bUsePassiveMode = entry.m_bUsePassiveMode ? 1 : 0;
}

void CUpdateServerSettingsFTP::StoreInto(CServerFileLocation& entry) const
{
    CNetworkServerSettingsPage::StoreInto(entry);
    entry.m_bUsePassiveMode = m_bUsePassiveMode ? 1 : 0;
}

void CUpdateServerSettingsFTP::ShowFields()
{
    ShowNetworkFields();
    m_pPassive->SetValue(m_bUsePassiveMode != 0);
}

bool CUpdateServerSettingsFTP::ReadFields()
{
    // A refused network field ends the read here, and m_bUsePassiveMode keeps its earlier value.
    if (!ReadNetworkFields())
        return false;
    m_bUsePassiveMode = m_pPassive->GetValue() ? 1 : 0;
    return true;
}
