#pragma once
// The one reaper of child programs that nobody watches any more (an opener that outlives its
// wait, a process a job let go): a thread of its own waits for the children, so that they leave
// no zombie behind when they end. The thread starts with the first child and sleeps while none
// is left; its owner joins it: no reaper thread outlives the objects of main, and none is left
// ended but not joined (a forked child would report it as leaked under the thread checker).
#include <sys/types.h>

#include <mutex>
#include <thread>
#include <vector>

class CChildReaper {
public:
    CChildReaper();
    // Stops looking and joins the thread; children still running are left to the system, which
    // takes them over when this process ends.
    ~CChildReaper();
    CChildReaper(const CChildReaper&) = delete;
    CChildReaper& operator=(const CChildReaper&) = delete;

    // Waits for the child pid on the reaper's thread, starting it when none runs. Without a
    // thread to spare the ended child stays a zombie until we exit; nothing else suffers.
    void Reap(pid_t pid);
    // Some child it was given has not ended yet.
    bool IsWatching() const;

private:
    // A child, and the descriptor that becomes readable when it ends (-1 where the system gives
    // none: that child is looked at from time to time instead).
    struct SChild {
        pid_t pid;
        int endFd;
    };

    void Run();
    // Reaps the children that have ended.
    void ReapEnded();
    // Sleeps until a child ends, a child is added or the reaper stops.
    void WaitForChange();
    void Wake();

    mutable std::mutex m_mutex;
    std::vector<SChild> m_aChildren;
    // Written to wake the thread: a new child, or the reaper stopping.
    int m_nWakeFd = -1;
    bool m_bStop = false;
    std::thread m_thread;
};

// Hands the child pid to the process's reaper, which ends with the process.
void ReapChildWhenItEnds(pid_t pid);
