#pragma once
// Makes a file being written durable in the background while its writer goes on, so that the
// writer's closing fsync has only the tail to wait for. On a virtual or networked disk most of an
// fsync's time is the device flush of everything written since the last one; flushing the front
// of a large file while the rest is still being built takes that wait off the writer.
//
// A failed background sync fails Finish with its errno: the kernel reports a write-back error to
// one sync of a descriptor only, so the writer's own fsync would not see it again.
#include <condition_variable>
#include <mutex>
#include <thread>

class CDataSyncAhead {
public:
    // fd is not owned; it must stay open until Finish has returned or the object is gone.
    explicit CDataSyncAhead(int fd);
    // Waits for a running sync; its result is dropped (the writer failed some other way).
    ~CDataSyncAhead();
    CDataSyncAhead(const CDataSyncAhead&) = delete;
    CDataSyncAhead& operator=(const CDataSyncAhead&) = delete;

    // Starts an fdatasync of what has been written so far, unless one is running: the writer
    // calls this as it goes and never waits here.
    void Request();
    // Waits for the running sync. False, with errno set, when any background sync failed.
    bool Finish();

private:
    void Run();
    void Stop();

    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_bWanted = false;
    bool m_bBusy = false;
    bool m_bStop = false;
    int m_nError = 0; // errno of the first failed sync
    std::thread m_thread;
};
