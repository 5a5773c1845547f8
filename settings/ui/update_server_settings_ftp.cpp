#include "settings/ui/update_server_settings_ftp.h"

#include "foundation/ui/ansi_wx_text.h"
#include "settings/update_server_list_editor.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUpdateServerSettingsFTP::CUpdateServerSettingsFTP(wxWindow* parent,
                                                   const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : CUpdateServerSettingsPage(parent, servers)
{
    m_strLocation = CUpdateServerListEditor::kPlaceholderFtpFolder;
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* info = MakeNetworkServerInfo("&Folder address:", m_pTimeout, m_pPort);
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* auth = new wxStaticBoxSizer(wxVERTICAL, this, "Authentication");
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

    m_NameEdit.Attach(m_pName);
    m_LocationEdit.Attach(m_pLocation);
    m_UserNameEdit.Attach(m_pUserName);
}

void CUpdateServerSettingsFTP::ShowFields()
{
    m_pTimeout->ChangeValue(wxString::Format("%d", m_nTimeout));
    m_pPort->ChangeValue(wxString::Format("%d", m_nPort));
    m_pUserName->ChangeValue(AnsiToWx(m_strUserName));
    m_pPassword->ChangeValue(AnsiToWx(m_strPassword));
    m_pPassive->SetValue(m_bUsePassiveMode != 0);
}

bool CUpdateServerSettingsFTP::ReadFields()
{
    if (!ReadNumber(m_pTimeout, &m_nTimeout) || !ReadNumber(m_pPort, &m_nPort))
        return false;
    if (!ReadText(m_pUserName, &m_strUserName) || !ReadText(m_pPassword, &m_strPassword))
        return false;
    m_bUsePassiveMode = m_pPassive->GetValue() ? 1 : 0;
    return true;
}
