#pragma once
// Frame services for window tests: they keep the help topics, action help, status texts and
// Output lines the windows send to the frame, answer ShowTopic with m_bTopicShown, and otherwise
// behave as with no frame open (work and calls run at once). GetFrameWindow gives m_pWindow, so a
// test can stand a window of its own in for the frame. ScopedService<IFrameHelp> installs
// their help for its lifetime.
#include "foundation/ui/no_frame_services.h"

#include <string>
#include <vector>
#include <wx/string.h>

class CRecordingFrameServices : public CNoFrameServices {
public:
    wxWindow* GetFrameWindow() override { return m_pWindow; }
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
    void SetStatusText(const wxString& text) override { m_aStatusTexts.push_back(text.utf8_string()); }
    void ShowOutputPane() override { m_bOutputShown = true; }
    void AppendOutputLine(const wxString& line) override { m_aOutputLines.push_back(line.utf8_string()); }
    void RunCommand(int command) override { m_aCommandsRun.push_back(command); }

    wxWindow* m_pWindow = nullptr;
    bool m_bTopicShown = true;
    bool m_bOutputShown = false;
    std::vector<std::string> m_aTopics;
    std::vector<std::string> m_aActionHelp;
    std::vector<std::string> m_aPaneActionHelp;
    std::vector<std::string> m_aStatusTexts;
    std::vector<std::string> m_aOutputLines;
    std::vector<int> m_aCommandsRun;
};
