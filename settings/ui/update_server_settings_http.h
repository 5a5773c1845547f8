#pragma once
// The editor page of an HTTP or HTTPS update server: name, folder URL, time-out and port, and the
// login the server may ask for, used only while "Use authentication" is ticked (the texts stay
// and are kept either way). The password box masks its text.
#include "settings/ui/network_server_settings_page.h"

class wxCheckBox;
class wxStaticText;

class CUpdateServerSettingsHTTP : public CNetworkServerSettingsPage {
public:
    CUpdateServerSettingsHTTP(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    std::string GetHelpTopic() const override;
    int32_t GetMessageType() const override { return 0; }

    // The network fields, then whether the login is used.
    void LoadFrom(const CServerFileLocation& entry) override;
    void StoreInto(CServerFileLocation& entry) const override;

    // The login's labels and boxes are enabled exactly while the box is ticked.
    void UpdateAuthControls();

    wxCheckBox* GetAuthenticationBox() const { return m_pUseAuthentication; }

    int32_t m_bUseAuthentication = 0;
    bool m_bHTTPS = false;

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxCheckBox* m_pUseAuthentication = nullptr;
    wxStaticText* m_pUserNameLabel = nullptr;
    wxStaticText* m_pPasswordLabel = nullptr;
};
