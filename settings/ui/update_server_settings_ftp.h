#pragma once
// The editor page of an FTP update server: name, folder address, time-out and port, the login
// (anonymous by default) and passive mode. The password box masks its text.
#include "settings/ui/update_server_settings_page.h"
#include "foundation/ui/qm_edit.h"

class wxCheckBox;

class CUpdateServerSettingsFTP : public CUpdateServerSettingsPage {
public:
    CUpdateServerSettingsFTP(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    std::string GetHelpTopic() const override { return "RAVOLIN_SERVER_FTP"; }
    int32_t GetMessageType() const override { return 2; }

    wxCheckBox* GetPassiveBox() const { return m_pPassive; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }
    wxTextCtrl* GetPortBox() const { return m_pPort; }

    int32_t m_bUsePassiveMode = 1;
    std::string m_strPassword = "pluto@";
    int32_t m_nPort = 21;
    int32_t m_nTimeout = 30;
    std::string m_strUserName = "anonymous";

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxTextCtrl* m_pTimeout = nullptr;
    wxTextCtrl* m_pPort = nullptr;
    wxTextCtrl* m_pUserName = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxCheckBox* m_pPassive = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_LocationEdit;
    CQMEdit m_UserNameEdit;
};
