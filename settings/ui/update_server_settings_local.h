#pragma once
// The editor page of a LAN/local update server: name and the folder path, with a Browse button
// that picks the folder.
#include "settings/ui/update_server_settings_page.h"
#include "foundation/ui/qm_edit.h"

#include <functional>

class CShellFolderDialog;
class wxButton;

class CUpdateServerSettingsLocal : public CUpdateServerSettingsPage {
public:
    CUpdateServerSettingsLocal(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    std::string GetHelpTopic() const override { return "RAVOLIN_SERVER_LAN_LOCAL"; }
    int32_t GetMessageType() const override { return 3; }

    // "Select Folder", starting at the folder path; a chosen folder becomes the path.
    void OnBrowse();

    wxButton* GetBrowseButton() const { return m_pBrowse; }

    // Tests: runs the folder dialog in place of DoModal (the answer is its result, the chosen
    // folder goes into path).
    std::function<int(CShellFolderDialog& dialog, wxString& path)> m_runFolderDialog;

protected:
    void ShowFields() override {}
    bool ReadFields() override { return true; }

private:
    wxButton* m_pBrowse = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_LocationEdit;
};
