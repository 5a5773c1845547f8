#pragma once
// Catches a reader that waits on a FIFO instead of refusing it: if the code under test has not
// finished within a few seconds, the watchdog opens the FIFO for writing and closes it again,
// which lets a blocked open or read return, so the test fails instead of hanging. A reader that
// behaves finishes at once and the watchdog never touches the FIFO.
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class CFifoWatchdog {
public:
    explicit CFifoWatchdog(std::string fifo) : m_fifo(std::move(fifo))
    {
        m_thread = std::thread([this] { Watch(); });
    }
    ~CFifoWatchdog() { Finish(); }
    CFifoWatchdog(const CFifoWatchdog&) = delete;
    CFifoWatchdog& operator=(const CFifoWatchdog&) = delete;

    // Ends the watch; true when the watchdog had to release a reader.
    bool Finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; }))
                return;
            // A writer that opens and closes at once: the blocked reader sees an empty file. The
            // code under test may have put a regular file in the FIFO's place meanwhile, which
            // opens as well but released nobody.
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
                m_released = true;
            ::close(fd);
        }
    }

    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_released = false;
    std::thread m_thread;
};
