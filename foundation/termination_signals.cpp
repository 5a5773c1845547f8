#include "foundation/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

CancelFlag g_signal{0};
// The self-pipe: the handler writes a byte, a loop watching the read end wakes.
int g_wakePipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Nothing but a lock-free store and a write: all work happens where the flag is looked at.
void OnSignal(int number)
{
    g_signal.store(number);
    const int savedErrno = errno;
    if (g_wakePipe[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes its reader.
        [[maybe_unused]] const ssize_t written = ::write(g_wakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

void OpenWakePipe()
{
    if (g_wakePipe[0] < 0 && ::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wakePipe[0] = g_wakePipe[1] = -1;
}

} // namespace

static_assert(CancelFlag::is_always_lock_free);

void CTerminationSignals::Install()
{
    OpenWakePipe();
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

int CTerminationSignals::WakeDescriptor()
{
    OpenWakePipe();
    return g_wakePipe[0];
}

void CTerminationSignals::DrainWakes()
{
    char bytes[64];
    if (g_wakePipe[0] < 0)
        return;
    while (::read(g_wakePipe[0], bytes, sizeof(bytes)) > 0) {
    }
}

void CTerminationSignals::Reset()
{
    for (int number : kSignals)
        ::signal(number, SIG_DFL);
    g_signal.store(0);
}
