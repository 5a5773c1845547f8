#include "tests/support/ui/test_window_manager.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// How long openbox may take to take over the screen of a fresh X server, on a loaded machine too.
constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kStartPoll = std::chrono::milliseconds(10);

constexpr char kStockConfig[] = "/etc/xdg/openbox/rc.xml";
// The toolkit guesses a new window's frame from the last one it saw framed, and keeps a window's
// outer size by that guess when the frame it gets differs. The stock theme draws a grip below
// resizable windows only, so a window's size would depend on which kind of window an earlier test
// showed. Onyx, shipped with openbox, draws no grip: every framed window gets the same frame.
constexpr char kTheme[] = "Onyx";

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

std::string CTestWindowManager::WriteConfig(const std::filesystem::path& folder)
{
    std::ifstream stock(kStockConfig);
    std::stringstream text;
    text << stock.rdbuf();
    std::string config = text.str();
    const size_t theme = config.find("<theme>");
    const size_t name = config.find("<name>", theme);
    const size_t end = config.find("</name>", name);
    if (theme == std::string::npos || name == std::string::npos || end == std::string::npos)
        return {};
    const size_t first = name + std::char_traits<char>::length("<name>");
    config.replace(first, end - first, kTheme);
    const std::filesystem::path path = folder / "openbox-rc.xml";
    std::ofstream out(path, std::ios::binary);
    out << config;
    return out.good() ? path.string() : std::string();
}

bool CTestWindowManager::Start(const std::filesystem::path& folder)
{
    if (!m_display)
        m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        std::fputs("The test display cannot be opened (is DISPLAY set?)\n", stderr);
        return false;
    }
    if (IsRunningOn(m_display))
        return true;
    std::string config = WriteConfig(folder);
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char configOption[] = "--config-file";
    char* argv[] = {program, noSession, configOption, config.data(), nullptr};
    if (config.empty())
        argv[2] = nullptr;
    // Its notes (no menu file, and the like) are not the tests' output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, program, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        m_pid = -1;
        std::fputs("openbox could not start (is it installed?); the windows cannot be tested without "
                   "a window manager\n", stderr);
        return false;
    }
    // openbox announces itself by taking the screen's manager selection; there is nothing to
    // wait on but that.
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < end) {
        if (IsRunningOn(m_display))
            return true;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(kStartPoll);
    }
    std::fputs("openbox did not come up; the windows cannot be tested without a window manager\n", stderr);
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
