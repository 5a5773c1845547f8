#pragma once
// Frame services for window tests: they keep the help topics, action help, status texts and
// Output lines the windows send to the frame, answer ShowTopic with m_bTopicShown, and otherwise
// behave as with no frame open (work and calls run at once). GetFrameWindow gives m_pWindow, so a
// test can stand a window of its own in for the frame. ScopedService<IFrameServices> installs
// them for their lifetime.
#include "foundation/ui/frame_services.h"

#include <string>
#include <vector>
#include <wx/string.h>

class CRecordingFrameServices : public IFrameServices {
public:
    wxWindow* GetFrameWindow() override { return m_pWindow; }
    CDesignDoc* GetDocument() override { return m_pDocument; }
    bool ShowTopic(const std::string& key) override
    {
        m_aTopics.push_back(key);
        return m_bTopicShown;
    }
    bool ShowActionHelp(const std::string& action) override
    {
        m_aActionHelp.push_back(action);
        return true;
    }
    void ShowActionHelpInPane(const std::string& action) override { m_aPaneActionHelp.push_back(action); }
    wxTextCtrl* GetQuickHelp() override { return nullptr; }
    void SetStatusText(const wxString& text) override { m_aStatusTexts.push_back(text.utf8_string()); }
    wxWindow* GetPaneWindow(int) override { return nullptr; }
    void ShowOutputPane() override { m_bOutputShown = true; }
    void AppendOutputLine(const wxString& line) override { m_aOutputLines.push_back(line.utf8_string()); }
    std::string GetCommandText(int) override { return {}; }
    void RunCommand(int command) override { m_aCommandsRun.push_back(command); }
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

    wxWindow* m_pWindow = nullptr;
    CDesignDoc* m_pDocument = nullptr;
    bool m_bTopicShown = true;
    bool m_bOutputShown = false;
    std::vector<std::string> m_aTopics;
    std::vector<std::string> m_aActionHelp;
    std::vector<std::string> m_aPaneActionHelp;
    std::vector<std::string> m_aStatusTexts;
    std::vector<std::string> m_aOutputLines;
    std::vector<int> m_aCommandsRun;
};
