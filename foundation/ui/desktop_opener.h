#pragma once
// Opens files and folders with the desktop's program off the window's thread: each opening is a
// job of its own, so the window goes on at once and one slow opener never holds up the next. When
// an opener ends with a failure, the "Failed to open <kind>:" message is shown on the UI thread
// (CShellDocumentOpener says why). Owned by what outlives the windows that ask (the frame's
// services), so a dialog may close while its openings go on; going, it stops waiting for them
// and drops their results.
#include "foundation/ui/window_job.h"

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CDesktopOpener {
public:
    // Runs an opener command (argument vector), polling cancel while it waits; answers a shell
    // result code (above 32: success).
    using CommandRunner = std::function<int(const std::vector<std::string>& argv, const CancelFlag& cancel)>;
    // On the UI thread once the opener has ended: whether the document was handed on.
    using DoneHandler = std::function<void(bool opened)>;

    CDesktopOpener();
    explicit CDesktopOpener(CommandRunner runner);
    ~CDesktopOpener();
    CDesktopOpener(const CDesktopOpener&) = delete;
    CDesktopOpener& operator=(const CDesktopOpener&) = delete;

    // On the UI thread: starts opening path and returns. kind names it in a failure's message
    // ("output folder"); done may be empty.
    void Open(const std::filesystem::path& path, const std::string& kind, DoneHandler done = {});
    // Openings whose result has not come back yet.
    size_t GetPendingCount() const;

private:
    struct SOpening {
        CWindowJob m_job;
        bool m_bEnded = false;
    };
    void DropEnded();

    CommandRunner m_runner;
    std::list<std::unique_ptr<SOpening>> m_openings;
};
