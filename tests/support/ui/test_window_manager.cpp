#include "tests/support/ui/test_window_manager.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// How long openbox may take to take over the screen of a fresh X server.
constexpr int kStartAttempts = 500;
constexpr auto kStartPoll = std::chrono::milliseconds(10);

} // namespace

CTestWindowManager::~CTestWindowManager()
{
    Stop();
    if (m_display)
        XCloseDisplay(m_display);
}

bool CTestWindowManager::IsRunningOn(Display* display)
{
    return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
}

bool CTestWindowManager::IsRunning()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool owned = IsRunningOn(display);
    XCloseDisplay(display);
    return owned;
}

bool CTestWindowManager::Start()
{
    if (!m_display)
        m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    if (IsRunningOn(m_display))
        return true;
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = {program, noSession, nullptr};
    // Its notes (no menu file, and the like) are not the tests' output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, program, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        m_pid = -1;
        std::fputs("openbox could not start (is it installed?); windows are tested without a window "
                   "manager\n", stderr);
        return false;
    }
    // openbox announces itself by taking the screen's manager selection; there is nothing to
    // wait on but that.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (IsRunningOn(m_display))
            return true;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(kStartPoll);
    }
    std::fputs("openbox did not come up; windows are tested without a window manager\n", stderr);
    Stop();
    return false;
}

void CTestWindowManager::Stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}
