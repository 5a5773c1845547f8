#include "foundation/data_sync_ahead.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

CDataSyncAhead::CDataSyncAhead(int fd) : m_fd(fd) {}

CDataSyncAhead::~CDataSyncAhead()
{
    Stop();
}

void CDataSyncAhead::Request()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bBusy || m_bStop)
            return;
        m_bWanted = m_bBusy = true;
    }
    if (m_thread.joinable()) {
        m_wake.notify_one();
        return;
    }
    // The thread starts with the first request: a small file never gets one. Without a thread
    // the writer's own fsync does all the work, as it would without this object.
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bWanted = m_bBusy = false;
        m_bStop = true;
    }
}

bool CDataSyncAhead::Finish()
{
    Stop();
    errno = m_nError;
    return m_nError == 0;
}

void CDataSyncAhead::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bWanted || m_bStop; });
        if (!m_bWanted)
            return;
        m_bWanted = false;
        lock.unlock();
        const int nError = ::fdatasync(m_fd) == 0 ? 0 : errno;
        lock.lock();
        if (nError && !m_nError)
            m_nError = nError;
        m_bBusy = false;
        m_idle.notify_all();
    }
}

// Lets a running sync end, then the thread.
void CDataSyncAhead::Stop()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_bBusy; });
        m_bStop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}
