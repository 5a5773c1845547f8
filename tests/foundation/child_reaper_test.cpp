#include "platform/child_reaper.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

extern char** environ;

namespace {

// A child that runs until it is told to end.
pid_t StartSleeper()
{
    char sleep[] = "sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    pid_t pid = 0;
    return ::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Gone: reaped by someone, so not even a zombie is left of it.
bool IsGone(pid_t pid)
{
    return ::kill(pid, 0) < 0 && errno == ESRCH;
}

bool WaitUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

// Each child given to the reaper is reaped when it ends; the reaper watches until the last one
// ended and a later child is watched again.
TEST(ChildReaper, ReapsEachChildAndWatchesUntilTheLastEnds)
{
    CChildReaper reaper;
    const pid_t first = StartSleeper();
    const pid_t second = StartSleeper();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    reaper.Reap(first);
    reaper.Reap(second);
    EXPECT_TRUE(reaper.IsWatching());

    ::kill(first, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return IsGone(first); }));
    EXPECT_TRUE(reaper.IsWatching());
    ::kill(second, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return IsGone(second) && !reaper.IsWatching(); }));

    const pid_t third = StartSleeper();
    ASSERT_GT(third, 0);
    reaper.Reap(third);
    EXPECT_TRUE(reaper.IsWatching());
    ::kill(third, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return IsGone(third) && !reaper.IsWatching(); }));
}

// Ending the reaper joins its thread at once, whatever its children do; a child still running is
// left alone (here its real parent, the test, waits for it).
TEST(ChildReaper, EndsWithoutWaitingForARunningChild)
{
    const pid_t child = StartSleeper();
    ASSERT_GT(child, 0);
    {
        CChildReaper reaper;
        reaper.Reap(child);
        EXPECT_TRUE(reaper.IsWatching());
    }
    EXPECT_FALSE(IsGone(child));
    ::kill(child, SIGTERM);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
}

// A pid that is no child of ours is dropped rather than watched for ever: this process itself,
// which never ends while watched, and a child already reaped elsewhere, which has no end
// descriptor to wait on.
TEST(ChildReaper, DropsAPidThatIsNoChild)
{
    const pid_t reaped = StartSleeper();
    ASSERT_GT(reaped, 0);
    ::kill(reaped, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(reaped, &status, 0), reaped);

    for (const pid_t pid : {::getpid(), reaped}) {
        CChildReaper reaper;
        reaper.Reap(pid);
        EXPECT_TRUE(WaitUntil([&] { return !reaper.IsWatching(); })) << pid;
    }
}
