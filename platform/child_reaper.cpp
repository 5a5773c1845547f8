#include "platform/child_reaper.h"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace {

// How often the thread looks at children that have not ended; a child may run for hours.
constexpr std::chrono::milliseconds kLookInterval(100);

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

CChildReaper::~CChildReaper()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CChildReaper::Reap(pid_t pid)
{
    std::lock_guard lock(m_mutex);
    if (m_bStop)
        return;
    m_aChildren.push_back(pid);
    if (m_bRunning)
        return;
    // A thread that found nothing left has ended its work; it takes no lock again.
    if (m_thread.joinable())
        m_thread.join();
    try {
        m_thread = std::thread(&CChildReaper::Run, this);
        m_bRunning = true;
    } catch (const std::system_error&) {
        m_aChildren.pop_back();
    }
}

bool CChildReaper::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_bRunning;
}

void CChildReaper::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_bStop) {
        std::erase_if(m_aChildren, ReapIfEnded);
        if (m_aChildren.empty())
            break;
        m_wake.wait_for(lock, kLookInterval, [this] { return m_bStop; });
    }
    m_bRunning = false;
}

void ReapChildWhenItEnds(pid_t pid)
{
    CProcessReaper::Reap(pid);
}
