#pragma once
// The frame services while no frame is open: nothing to show or ask, no keys; no job or first
// paint is awaited, so work and calls run at once. A main frame's services answer with these once
// their frame has gone, and fakes for tests start from them too.
#include "foundation/ui/desktop_opener.h"
#include "foundation/ui/frame_services.h"

class CNoFrameServices : public IFrameServices {
public:
    wxWindow* GetFrameWindow() override { return nullptr; }
    bool ShowTopic(const std::string&) override { return false; }
    bool ShowActionHelp(const std::string&) override { return false; }
    void ShowActionHelpInPane(const std::string&) override {}
    wxTextCtrl* GetQuickHelp() override { return nullptr; }
    void SetStatusText(const wxString&) override {}
    wxWindow* GetPaneWindow(int) override { return nullptr; }
    void ShowOutputPane() override {}
    void AppendOutputLine(const wxString&) override {}
    std::string GetCommandText(int) override { return {}; }
    void RunCommand(int) override {}
    void InstallCommand(int, std::function<void()>, std::function<bool()>) override {}
    std::vector<ShortcutKey> GetShortcutKeys() override { return {}; }
    std::vector<std::string> ShortcutKeysOf(int) override { return {}; }
    int CommandOfShortcut(const std::string&) override { return 0; }
    void ReplaceShortcuts(const std::vector<int>&, const std::vector<ShortcutKey>&) override {}
    bool SaveModified() override { return true; }
    bool OpenProject(const std::string&) override { return false; }
    int RunDocumentJob(const std::function<int()>& work) override { return work(); }
    bool IsDocumentJobRunning() override { return false; }
    bool IsBuildRunning() override { return false; }
    void CallAfterDocumentJob(std::function<void()> call) override { call(); }
    void CallAfterFirstPaint(std::function<void()> call) override { call(); }
    void BeginWizardBuild(std::function<void()>) override {}
    void EndWizardBuild() override {}
    void OpenWithDesktop(const std::filesystem::path& path, const std::string& kind) override { m_DesktopOpener.Open(path, kind); }

private:
    CDesktopOpener m_DesktopOpener;
};
