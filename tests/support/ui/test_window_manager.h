#pragma once
// The window manager of the window tests: openbox on the test's own display, so that stacking,
// focus and modal dialogs behave as on a desktop. Started before the toolkit, stopped at the end.
#include <filesystem>
#include <string>
#include <sys/types.h>

struct _XDisplay;

class CTestWindowManager {
public:
    CTestWindowManager() = default;
    CTestWindowManager(const CTestWindowManager&) = delete;
    CTestWindowManager& operator=(const CTestWindowManager&) = delete;
    ~CTestWindowManager();

    // Starts openbox on $DISPLAY with its settings written into the folder, and waits until it
    // manages the screen. False (with a line on standard error) when it is not installed or does
    // not come up: the window tests then do not run.
    bool Start(const std::filesystem::path& folder);
    void Stop();

    // Whether a window manager manages the display's first screen (it owns "WM_S0").
    static bool IsRunning();

private:
    static bool IsRunningOn(_XDisplay* display);
    // The stock settings with a theme whose frames are alike for every window; the file's path,
    // or empty (openbox then reads its own) when they cannot be read or written.
    static std::string WriteConfig(const std::filesystem::path& folder);

    pid_t m_pid = -1;
    // Held while the tests run: Xvfb starts afresh whenever its last client leaves, and a
    // toolkit connecting during such a reset fails.
    _XDisplay* m_display = nullptr;
};
