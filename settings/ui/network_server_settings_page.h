#pragma once
// What the editor pages of the network kinds (HTTP/HTTPS and FTP) share beyond every page's
// fields: the time-out and port boxes, the login (user name and a masked password) and the
// editing keys of the name, folder and user name boxes. Each kind makes its own login boxes,
// as its layout wants them.
#include "settings/ui/update_server_settings_page.h"
#include "foundation/ui/qm_edit.h"

#include <string>

class CNetworkServerSettingsPage : public CUpdateServerSettingsPage {
public:
    // The kind's default port and login.
    CNetworkServerSettingsPage(wxWindow* parent,
                               const std::vector<std::unique_ptr<CServerFileLocation>>& servers,
                               int32_t nPort, std::string userName, std::string password);

    // The common fields, then the time-out, the port and the login.
    void LoadFrom(const CServerFileLocation& entry) override;
    void StoreInto(CServerFileLocation& entry) const override;

    wxTextCtrl* GetPortBox() const { return m_pPort; }
    wxTextCtrl* GetUserNameBox() const { return m_pUserName; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }

    std::string m_strPassword;
    std::string m_strUserName;
    int32_t m_nTimeout = 30;
    int32_t m_nPort;

protected:
    // The "Server Info" box: name, folder (with its label), time-out and port.
    wxStaticBoxSizer* MakeNetworkServerInfo(const wxString& folderLabel);
    // The boxes from the time-out, the port and the login, and back; false (said) as ReadText
    // and ReadNumber refuse.
    void ShowNetworkFields();
    bool ReadNetworkFields();
    // Once the name, folder and user name boxes exist.
    void AttachEdits();

    wxTextCtrl* m_pTimeout = nullptr;
    wxTextCtrl* m_pPort = nullptr;
    wxTextCtrl* m_pUserName = nullptr;
    wxTextCtrl* m_pPassword = nullptr;

private:
    CQMEdit m_NameEdit;
    CQMEdit m_LocationEdit;
    CQMEdit m_UserNameEdit;
};
