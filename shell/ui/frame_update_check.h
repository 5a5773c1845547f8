#pragma once
// The main frame's check for a newer version, off the UI thread: on demand (Help > Check for
// Update) it runs now and reports every outcome; at start-up it runs when the day rule says so and
// speaks only of a newer version.
#include "foundation/ui/window_job.h"

#include <string>

class CDesignDoc;
class wxWindow;

class CFrameUpdateCheck {
public:
    // parent: the window the answers are shown over.
    CFrameUpdateCheck(wxWindow& parent, CDesignDoc& doc);
    // A running check is cut short, so closing never waits for the network; its answer is
    // dropped.
    ~CFrameUpdateCheck();
    CFrameUpdateCheck(const CFrameUpdateCheck&) = delete;
    CFrameUpdateCheck& operator=(const CFrameUpdateCheck&) = delete;

    void Run(bool onDemand);
    bool IsRunning() const { return m_bRunning; }

private:
    void Start(bool onDemand);
    void OnDone(int result, const std::string& version, const std::string& page, const std::string& error,
                bool onDemand);

    wxWindow& m_Parent;
    CDesignDoc& m_Doc;
    bool m_bRunning = false;
    CWindowJob m_Job;
};
