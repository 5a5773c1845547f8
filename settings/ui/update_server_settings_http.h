#pragma once
// The editor page of an HTTP or HTTPS update server: name, folder URL, time-out and port, and the
// login the server may ask for, used only while "Use authentication" is ticked (the texts stay
// and are kept either way). The password box masks its text.
#include "settings/ui/update_server_settings_page.h"
#include "foundation/ui/qm_edit.h"

class wxCheckBox;
class wxStaticText;

class CUpdateServerSettingsHTTP : public CUpdateServerSettingsPage {
public:
    CUpdateServerSettingsHTTP(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    std::string GetHelpTopic() const override;
    int32_t GetMessageType() const override { return 0; }

    // The login's labels and boxes are enabled exactly while the box is ticked.
    void UpdateAuthControls();

    wxCheckBox* GetAuthenticationBox() const { return m_pUseAuthentication; }
    wxTextCtrl* GetUserNameBox() const { return m_pUserName; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }
    wxTextCtrl* GetPortBox() const { return m_pPort; }

    std::string m_strPassword;
    std::string m_strUserName = "username";
    int32_t m_nTimeout = 30;
    int32_t m_nPort = 80;
    int32_t m_bUseAuthentication = 0;
    bool m_bHTTPS = false;

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxTextCtrl* m_pTimeout = nullptr;
    wxTextCtrl* m_pPort = nullptr;
    wxCheckBox* m_pUseAuthentication = nullptr;
    wxStaticText* m_pUserNameLabel = nullptr;
    wxStaticText* m_pPasswordLabel = nullptr;
    wxTextCtrl* m_pUserName = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_LocationEdit;
    CQMEdit m_UserNameEdit;
};
