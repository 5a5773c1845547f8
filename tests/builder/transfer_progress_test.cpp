/*
 * Checks the estimates behind a transfer's progress display, and the status texts and time-outs of
 * a session. The progress tests put a fixed clock in place of the clock service and move it by
 * hand between Start and Add, so the elapsed time in each estimate is known to the millisecond.
 * The other tests call formatting and session methods directly and need no fixture.
 */
#include "builder/transfer_progress.h"
#include "builder/transfer_session.h"

#include "tests/builder/support/transfer_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TransferProgressTest : public ::testing::Test {
protected:
    TransferProgressTest() : m_clock(std::chrono::system_clock::time_point(std::chrono::hours(400000))), m_scope(&m_clock) {}

    // Declared before the scope that takes its address, so the clock is destroyed after the scope
    // has ended.
    CFixedClock m_clock;
    ScopedService<const IClock> m_scope;
};

TEST_F(TransferProgressTest, FirstBlockReportsThenAtMostOncePerSecond)
{
    CTransferProgress progress(10240);
    progress.Start();
    m_clock.Advance(2000ms);
    ASSERT_TRUE(progress.Add(1024));
    EXPECT_EQ(progress.GetRate(), 0.0);
    // 2000 ms for 1024 bytes: 9216 bytes more take 18 s.
    EXPECT_EQ(progress.GetSecondsLeft(), 18u);
    EXPECT_EQ(progress.GetTimeLeftText(), "00:18");

    m_clock.Advance(1000ms);
    EXPECT_FALSE(progress.Add(1024)) << "exactly one second is not more than one second";
    m_clock.Advance(1ms);
    ASSERT_TRUE(progress.Add(1024));
    // The rate is in bytes per millisecond since the last report. The block that brought no report
    // still counts: two blocks of 1024 bytes over 1000 + 1 ms.
    EXPECT_DOUBLE_EQ(progress.GetRate(), 2048.0 / 1001.0);
    EXPECT_EQ(progress.GetDone(), 3072u);
}

TEST_F(TransferProgressTest, UnknownTotalGivesNoTimeLeft)
{
    CTransferProgress progress(0);
    progress.Start();
    ASSERT_TRUE(progress.Add(100));
    EXPECT_EQ(progress.GetSecondsLeft(), CTransferProgress::kUnknownSecondsLeft);
    EXPECT_EQ(progress.GetTimeLeftText(), "");
}

TEST_F(TransferProgressTest, OddClocksAndSizesGiveNoHugeEstimate)
{
    CTransferProgress behind(4096);
    behind.Start();
    // The elapsed time is negative here; taken as unsigned it would turn into a huge estimate.
    m_clock.Advance(-5s);
    ASSERT_TRUE(behind.Add(1024));
    EXPECT_EQ(behind.GetSecondsLeft(), 0u) << "a clock set back";

    CTransferProgress beyond(1000);
    beyond.Start();
    m_clock.Advance(3s);
    // 1000 - 1024 would wrap round in 32 unsigned bits, so the bytes left must be held at zero.
    ASSERT_TRUE(beyond.Add(1024));
    EXPECT_EQ(beyond.GetSecondsLeft(), 0u) << "more bytes than announced";

    CTransferProgress slow(0xFFFFFFF0u);
    slow.Start();
    m_clock.Advance(std::chrono::hours(24 * 365));
    ASSERT_TRUE(slow.Add(1));
    // One byte a year with almost 4 GiB to go needs far more seconds than 32 bits hold. The
    // estimate stops one below the marker for unknown, so that the two stay distinct.
    EXPECT_EQ(slow.GetSecondsLeft(), CTransferProgress::kUnknownSecondsLeft - 1);
}

TEST(TransferProgressFormat, MinutesAndSeconds)
{
    // Minutes are padded to two digits but never carried into hours: 9000 s is 150 minutes and
    // shows as 150:00.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "00:00"}, {65, "01:05"}, {599, "09:59"}, {5999, "99:59"}, {9000, "150:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CTransferProgress::FormatTimeLeft(seconds), text) << seconds;
}

TEST(TransferSessionStatus, TextsOfTheNetworkEvents)
{
    // The same event can read differently by context: the handle events give a plain sentence in
    // contexts 1 and 6 but the bare message name in context 5, while Connected reads the same in 5
    // and 6.
    const std::tuple<uint32_t, ETransferStatus, const char*> cases[] = {
        {6, ETransferStatus::Resolving, "Resolving host name."},
        {6, ETransferStatus::Resolved, "Host name resolved."},
        {6, ETransferStatus::Connecting, "Connecting to server."},
        {6, ETransferStatus::Connected, "Connected to server."},
        {6, ETransferStatus::Closing, "Closing connection to server."},
        {6, ETransferStatus::Closed, "Connection closed with server."},
        {6, ETransferStatus::HandleCreated, "Creating handle."},
        {6, ETransferStatus::HandleClosing, "Closing handle."},
        {1, ETransferStatus::HandleCreated, "Creating handle."},
        {5, ETransferStatus::HandleCreated, "MSG_STATUS_HANDLE_CREATED"},
        {5, ETransferStatus::HandleClosing, "MSG_STATUS_HANDLE_CLOSING"},
        {5, ETransferStatus::Connected, "Connected to server."},
    };
    for (const auto& [context, status, text] : cases)
        EXPECT_EQ(CTransferSession::StatusText(context, status), text);
}

TEST(TransferSessionStatus, TimeOutsInMilliseconds)
{
    CTransferSession session("Vyxworks", 7, "");
    EXPECT_EQ(session.GetConnectTimeoutMs(), 0u);
    session.SetTimeouts(30);
    // The one value in seconds sets all three time-outs, each multiplied by 1000.
    EXPECT_EQ(session.GetConnectTimeoutMs(), 30000u);
    EXPECT_EQ(session.GetReceiveTimeoutMs(), 30000u);
    EXPECT_EQ(session.GetSendTimeoutMs(), 30000u);
}

} // namespace
