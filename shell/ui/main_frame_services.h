#pragma once
// The frame services of one main frame, installed while the frame lives. Frames are destroyed
// when the toolkit gets round to it, not in the order they were made, so a going frame puts back
// the services of no frame, and only while its own are the ones in force. Its windows were handed
// these services and go after the frame's own parts: from the frame's going on, the services
// answer as with no frame, and the frame keeps them (as its client object) until its windows have
// gone.
#include "foundation/ui/no_frame_services.h"

#include <wx/clntdata.h>

class CMainFrame;

class CMainFrameServices final : public CNoFrameServices, public wxClientData {
public:
    explicit CMainFrameServices(CMainFrame& frame);
    ~CMainFrameServices() override;
    // The frame has begun to go: no longer installed, and answering as with no frame.
    void FrameGoing();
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

private:
    // Null once the frame has begun to go.
    CMainFrame* m_pFrame;
};
