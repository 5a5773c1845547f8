#include "platform/child_reaper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace {

// How often children without an end descriptor are looked at (and the stop, when there is no
// descriptor to wake the thread); a child may run for hours.
constexpr int kLookIntervalMs = 100;

// Reaps the child when it has ended; true when it is gone (also when it was no child of ours).
bool ReapIfEnded(pid_t pid)
{
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

// A descriptor that becomes readable when the process ends, or -1. Called through syscall: the C
// library's own declaration lacks C linkage in some versions.
int OpenEndDescriptor(pid_t pid)
{
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
}

// The process's reaper. Destroyed at exit, after which children are left to the system.
class CProcessReaper {
public:
    ~CProcessReaper() { s_bGone = true; }
    static void Reap(pid_t pid)
    {
        if (s_bGone)
            return;
        static CProcessReaper process;
        process.m_Reaper.Reap(pid);
    }

private:
    static inline bool s_bGone = false;
    CChildReaper m_Reaper;
};

} // namespace

CChildReaper::CChildReaper() : m_nWakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CChildReaper::~CChildReaper()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    Wake();
    if (m_thread.joinable())
        m_thread.join();
    for (const SChild& child : m_aChildren) {
        if (child.endFd >= 0)
            ::close(child.endFd);
    }
    if (m_nWakeFd >= 0)
        ::close(m_nWakeFd);
}

void CChildReaper::Reap(pid_t pid)
{
    // Opened before the child can have been reaped by us, so the descriptor names this child.
    const int endFd = m_nWakeFd >= 0 ? OpenEndDescriptor(pid) : -1;
    std::lock_guard lock(m_mutex);
    if (m_bStop) {
        if (endFd >= 0)
            ::close(endFd);
        return;
    }
    m_aChildren.push_back({pid, endFd});
    if (m_thread.joinable()) {
        Wake();
        return;
    }
    try {
        m_thread = std::thread(&CChildReaper::Run, this);
    } catch (const std::system_error&) {
        m_aChildren.pop_back();
        if (endFd >= 0)
            ::close(endFd);
    }
}

bool CChildReaper::IsWatching() const
{
    std::lock_guard lock(m_mutex);
    return !m_aChildren.empty();
}

void CChildReaper::Wake()
{
    if (m_nWakeFd < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter already wakes the thread; nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = ::write(m_nWakeFd, &one, sizeof one);
}

void CChildReaper::Run()
{
    while (true) {
        {
            std::lock_guard lock(m_mutex);
            if (m_bStop)
                return;
            ReapEnded();
        }
        WaitForChange();
    }
}

void CChildReaper::ReapEnded()
{
    std::erase_if(m_aChildren, [](const SChild& child) {
        if (!ReapIfEnded(child.pid))
            return false;
        if (child.endFd >= 0)
            ::close(child.endFd);
        return true;
    });
}

void CChildReaper::WaitForChange()
{
    std::vector<pollfd> watched;
    bool looking = m_nWakeFd < 0;
    {
        std::lock_guard lock(m_mutex);
        watched.reserve(m_aChildren.size() + 1);
        if (m_nWakeFd >= 0)
            watched.push_back({m_nWakeFd, POLLIN, 0});
        for (const SChild& child : m_aChildren) {
            if (child.endFd >= 0)
                watched.push_back({child.endFd, POLLIN, 0});
            else
                looking = true;
        }
    }
    // Descriptors are closed only on this thread or after it is joined, so they stay valid here.
    if (::poll(watched.data(), watched.size(), looking ? kLookIntervalMs : -1) > 0 &&
        m_nWakeFd >= 0 && (watched.front().revents & POLLIN)) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_nWakeFd, &count, sizeof count);
    }
}

void ReapChildWhenItEnds(pid_t pid)
{
    CProcessReaper::Reap(pid);
}
