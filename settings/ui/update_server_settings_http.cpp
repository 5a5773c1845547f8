/*
 * Builds the web server page and adds one flag, whether the login is used, to the shared network
 * fields. The flag travels from record to field to check box and back, through LoadFrom,
 * ShowFields, ReadFields and StoreInto, each calling the base step first. The check box also
 * drives the enabled state of the login controls, both when the page is filled and when the user
 * clicks it. One class covers HTTP and HTTPS, and m_bHTTPS selects the help topic.
 */
#include "settings/ui/update_server_settings_http.h"

#include "project/server_file_location.h"
#include "settings/update_server_list_editor.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The page starts with the HTTP port 80, and m_bHTTPS does not change that here; a record made by
// CUpdateServerListEditor::NewServer for HTTPS carries 443.
CUpdateServerSettingsHTTP::CUpdateServerSettingsHTTP(wxWindow* parent,
                                                     const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : CNetworkServerSettingsPage(parent, servers, 80, "username", "")
{
    m_strLocation = CUpdateServerListEditor::kPlaceholderWebFolder;
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* info = MakeNetworkServerInfo("&Folder URL:");
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* auth = new wxStaticBoxSizer(wxVERTICAL, this, "Authentication");
    wxWindow* authBox = auth->GetStaticBox();
    m_pUseAuthentication = new wxCheckBox(authBox, wxID_ANY, "Use &authentication");
    auth->Add(m_pUseAuthentication, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* login = new wxFlexGridSizer(2, 6, 8);
    login->AddGrowableCol(1);
    // The labels are kept in members, where the FTP page uses AddRow, because UpdateAuthControls
    // has to enable and disable them along with their boxes.
    m_pUserNameLabel = new wxStaticText(authBox, wxID_ANY, "&Username:");
    m_pUserName = new wxTextCtrl(authBox, wxID_ANY);
    m_pPasswordLabel = new wxStaticText(authBox, wxID_ANY, "Pass&word:");
    m_pPassword = new wxTextCtrl(authBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    login->Add(m_pUserNameLabel, 0, wxALIGN_CENTER_VERTICAL);
    login->Add(m_pUserName, 1, wxEXPAND);
    login->Add(m_pPasswordLabel, 0, wxALIGN_CENTER_VERTICAL);
    login->Add(m_pPassword, 1, wxEXPAND);
    auth->Add(login, 0, wxEXPAND | wxALL, 8);
    top->Add(auth, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    AttachEdits();
    // Handles clicks by the user; changes made in code are followed up in ShowFields.
    m_pUseAuthentication->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateAuthControls(); });
}

std::string CUpdateServerSettingsHTTP::GetHelpTopic() const
{
    return m_bHTTPS ? "RAVOLIN_SERVER_HTTPS" : "RAVOLIN_SERVER_HTTP";
}

void CUpdateServerSettingsHTTP::LoadFrom(const CServerFileLocation& entry)
{
    CNetworkServerSettingsPage::LoadFrom(entry);
    m_bUseAuthentication = entry.m_bUseHTTPAuthentication ? 1 : 0;
}

void CUpdateServerSettingsHTTP::StoreInto(CServerFileLocation& entry) const
{
    CNetworkServerSettingsPage::StoreInto(entry);
    entry.m_bUseHTTPAuthentication = m_bUseAuthentication ? 1 : 0;
}

void CUpdateServerSettingsHTTP::ShowFields()
{
    ShowNetworkFields();
    m_pUseAuthentication->SetValue(m_bUseAuthentication != 0);
    // SetValue sends no wxEVT_CHECKBOX, so the bound handler does not run and the login controls
    // would keep their old state without this call.
    UpdateAuthControls();
}

bool CUpdateServerSettingsHTTP::ReadFields()
{
    // On a refused network field the flag is left as it was.
    if (!ReadNetworkFields())
        return false;
    m_bUseAuthentication = m_pUseAuthentication->GetValue() ? 1 : 0;
    return true;
}

void CUpdateServerSettingsHTTP::UpdateAuthControls()
{
    // Reads the check box rather than m_bUseAuthentication, which catches up with a click only
    // when ReadFields runs.
    const bool on = m_pUseAuthentication->GetValue();
    // The casts give the list a single element type, which the braces need to form an initializer
    // list.
    for (wxWindow* control : {static_cast<wxWindow*>(m_pUserNameLabel), static_cast<wxWindow*>(m_pUserName),
                              static_cast<wxWindow*>(m_pPasswordLabel), static_cast<wxWindow*>(m_pPassword)})
        control->Enable(on);
}
