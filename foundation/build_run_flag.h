#pragma once
// Whether a build runs, for a runner that has no frame (the unattended build, a headless wizard
// build, tests): the runner owns one, sets it around its build and hands the document what asks
// it. The frame's build controller owns the answer in the windows. Read on the build's thread
// while the runner's thread sets it.
#include <atomic>
#include <functional>

class CBuildRunFlag {
public:
    CBuildRunFlag() = default;
    CBuildRunFlag(const CBuildRunFlag&) = delete;
    CBuildRunFlag& operator=(const CBuildRunFlag&) = delete;

    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool running) { m_bRunning = running; }
    // What a document is handed to ask this flag; valid while the flag lives.
    std::function<bool()> Asker() const
    {
        return [this] { return IsRunning(); };
    }

private:
    std::atomic<bool> m_bRunning = false;
};
