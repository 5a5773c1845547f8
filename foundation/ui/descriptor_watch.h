#pragma once
// Calls back on the UI thread when a file descriptor becomes readable, from the toolkit's own
// main loop (modal loops included): the loop sleeps until then rather than polling on a timer.
#include <functional>

class CDescriptorWatch {
public:
    // Nothing is watched for a descriptor below 0.
    CDescriptorWatch(int descriptor, std::function<void()> onReadable);
    CDescriptorWatch(const CDescriptorWatch&) = delete;
    CDescriptorWatch& operator=(const CDescriptorWatch&) = delete;
    ~CDescriptorWatch();

private:
    std::function<void()> m_OnReadable;
    // The main loop's source id; 0 when nothing is watched.
    unsigned m_nSource = 0;
};
