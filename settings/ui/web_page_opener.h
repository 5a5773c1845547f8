#pragma once
// Opens a web page in the desktop's browser (xdg-open) on a worker, so the window never waits
// for the opener; its shell result (above 32: success) comes back on the UI thread while the
// owning window lives. Make it a member of that window.
#include "foundation/ui/window_job.h"

#include <functional>
#include <string>
#include <vector>

class CWebPageOpener {
public:
    using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;

    CWebPageOpener() = default;
    ~CWebPageOpener();
    CWebPageOpener(const CWebPageOpener&) = delete;
    CWebPageOpener& operator=(const CWebPageOpener&) = delete;

    // onEnd may be empty.
    void Open(const std::string& address, std::function<void(int result)> onEnd);

    // The opener command; tests run their own so that nothing is opened.
    CommandRunner m_RunCommand;

private:
    CWindowJob m_job;
};
