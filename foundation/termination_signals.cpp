#include "foundation/termination_signals.h"

#include <csignal>

namespace {

CancelFlag g_signal{0};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Nothing but a lock-free store: all work happens where the flag is polled.
void OnSignal(int number) { g_signal.store(number); }

} // namespace

static_assert(CancelFlag::is_always_lock_free);

void CTerminationSignals::Install()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: a second signal takes the default action. No SA_RESTART: a blocking wait
    // returns early and its loop sees the flag.
    action.sa_flags = SA_RESETHAND;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

const CancelFlag& CTerminationSignals::Flag() { return g_signal; }

void CTerminationSignals::Reset()
{
    for (int number : kSignals)
        ::signal(number, SIG_DFL);
    g_signal.store(0);
}
