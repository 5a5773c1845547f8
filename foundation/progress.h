#pragma once
// Progress and cancel for long jobs (file jobs, the launcher, line readers, builds, transfers).
// Jobs poll a cancel flag owned by the caller and report through a progress status seam,
// in place of pumping window messages.
#include <atomic>
#include <string>

// Non-zero means "stop"; the caller owns it and may set it from another thread.
using CancelFlag = std::atomic<int>;

inline bool IsCancelled(const CancelFlag* pCancel)
{
    return pCancel && pCancel->load(std::memory_order_relaxed) != 0;
}

// The status line of a cancellable progress dialog; the UI implements it, headless runs may log.
class IProgressStatus {
public:
    virtual ~IProgressStatus() = default;
    virtual void SetStatusText(const std::string& text) = 0;
};
