#pragma once
// Bounds a wait on a state instead of timing it: if the code under test has not reached the
// awaited state within a generous time, the release frees whatever holds it (a silent server is
// hung up, a relay cut), so the call returns with a result the test rejects instead of hanging.
// A call that behaves finishes long before and the release never runs.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

class CStallRelease {
public:
    CStallRelease(std::chrono::seconds patience, std::function<void()> release)
        : m_release(std::move(release)), m_thread([this, patience] { Watch(patience); })
    {
    }
    ~CStallRelease() { Finish(); }
    CStallRelease(const CStallRelease&) = delete;
    CStallRelease& operator=(const CStallRelease&) = delete;

    // Ends the watch; true when the release had to run.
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
    void Watch(std::chrono::seconds patience)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        m_released = true;
        lock.unlock();
        m_release();
    }

    std::function<void()> m_release;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_released = false;
    std::thread m_thread;
};
