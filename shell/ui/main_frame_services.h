#pragma once
// The frame services of one main frame, installed while they live. Frames are destroyed when the
// toolkit gets round to it, not in the order they were made, so going they put back the services
// of no frame, and only while their own are the ones in force.
#include "foundation/ui/desktop_opener.h"
#include "foundation/ui/frame_services.h"

class CMainFrame;

class CMainFrameServices final : public IFrameServices {
public:
    explicit CMainFrameServices(CMainFrame& frame);
    ~CMainFrameServices() override;
    CMainFrameServices(const CMainFrameServices&) = delete;
    CMainFrameServices& operator=(const CMainFrameServices&) = delete;

    wxWindow* GetFrameWindow() override;
    bool ShowTopic(const std::string& key) override;
    bool ShowActionHelp(const std::string& action) override;
    void ShowActionHelpInPane(const std::string& action) override;
    wxTextCtrl* GetQuickHelp() override;
    void SetStatusText(const wxString& text) override;
    wxWindow* GetPaneWindow(int paneId) override;
    void ShowOutputPane() override;
    void AppendOutputLine(const wxString& line) override;
    std::string GetCommandText(int command) override;
    void RunCommand(int command) override;
    void InstallCommand(int command, std::function<void()> handler, std::function<bool()> enabled) override;
    std::vector<ShortcutKey> GetShortcutKeys() override;
    std::vector<std::string> ShortcutKeysOf(int command) override;
    int CommandOfShortcut(const std::string& key) override;
    void ReplaceShortcuts(const std::vector<int>& commands, const std::vector<ShortcutKey>& keys) override;
    bool SaveModified() override;
    bool OpenProject(const std::string& path) override;
    int RunDocumentJob(const std::function<int()>& work) override;
    bool IsDocumentJobRunning() override;
    bool IsBuildRunning() override;
    void CallAfterDocumentJob(std::function<void()> call) override;
    void CallAfterFirstPaint(std::function<void()> call) override;
    void BeginWizardBuild(std::function<void()> stop) override;
    void EndWizardBuild() override;
    void OpenWithDesktop(const std::filesystem::path& path, const std::string& kind) override;

private:
    CMainFrame& m_Frame;
    // Openings outlive the dialogs that ask for them, not the frame.
    CDesktopOpener m_DesktopOpener;
};
