#pragma once
// The one reaper of child programs that nobody watches any more (an opener that outlives its
// wait, a process a job let go): a thread of its own waits for the children, so that they leave
// no zombie behind when they end. The thread runs while some child it was given has not ended,
// and its owner joins it: no reaper thread outlives the objects of main.
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CChildReaper {
public:
    CChildReaper() = default;
    // Stops looking and joins the thread; children still running are left to the system, which
    // takes them over when this process ends.
    ~CChildReaper();
    CChildReaper(const CChildReaper&) = delete;
    CChildReaper& operator=(const CChildReaper&) = delete;

    // Waits for the child pid on the reaper's thread, starting it when none runs. Without a
    // thread to spare the ended child stays a zombie until we exit; nothing else suffers.
    void Reap(pid_t pid);
    // The thread runs: a child it was given has not ended yet.
    bool IsRunning() const;

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<pid_t> m_aChildren;
    bool m_bRunning = false;
    bool m_bStop = false;
    std::thread m_thread;
};

// Hands the child pid to the process's reaper, which ends with the process.
void ReapChildWhenItEnds(pid_t pid);
