#include "foundation/termination_signals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

bool Readable(int descriptor)
{
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

} // namespace

// A loop can sleep on the descriptor: it wakes only when a signal arrived, and sleeps again
// once the wake is read.
TEST(TerminationSignals, EachSignalWakesTheDescriptorUntilDrained)
{
    const int descriptor = CTerminationSignals::WakeDescriptor();
    ASSERT_GE(descriptor, 0);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        CTerminationSignals::Install();
        CTerminationSignals::DrainWakes();
        EXPECT_FALSE(Readable(descriptor));
        std::raise(number);
        EXPECT_EQ(CTerminationSignals::Flag().load(), number);
        EXPECT_TRUE(Readable(descriptor));
        CTerminationSignals::DrainWakes();
        EXPECT_FALSE(Readable(descriptor));
        CTerminationSignals::Reset();
        EXPECT_FALSE(CTerminationSignals::IsRequested());
    }
    EXPECT_EQ(CTerminationSignals::WakeDescriptor(), descriptor);
}
