#pragma once
// The editor page of an FTP update server: name, folder address, time-out and port, the login
// (anonymous by default) and passive mode. The password box masks its text.
#include "settings/ui/network_server_settings_page.h"

class wxCheckBox;

class CUpdateServerSettingsFTP : public CNetworkServerSettingsPage {
public:
    CUpdateServerSettingsFTP(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    std::string GetHelpTopic() const override { return "RAVOLIN_SERVER_FTP"; }
    int32_t GetMessageType() const override { return 2; }

    // The network fields, then passive mode.
    void LoadFrom(const CServerFileLocation& entry) override;
    void StoreInto(CServerFileLocation& entry) const override;

    wxCheckBox* GetPassiveBox() const { return m_pPassive; }

    int32_t m_bUsePassiveMode = 1;

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxCheckBox* m_pPassive = nullptr;
};
