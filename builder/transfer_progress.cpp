/*
 * Counts the bytes of one transfer and works out its rate and remaining time at intervals. Start
 * sets the origin of the elapsed time, so it has to run before the first Add. Add counts every
 * block but refreshes the rate and time left only when a report is due; in between both keep their
 * last values.
 */
#include "builder/transfer_progress.h"

#include "foundation/clock.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr int64_t kReportIntervalMs = 1000;
} // namespace

int64_t CTransferProgress::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(Clock().Now().time_since_epoch()).count();
}

void CTransferProgress::Start()
{
    m_nStartMs = NowMs();
}

bool CTransferProgress::Add(uint32_t block)
{
    m_dwDone += block;
    if (m_dwDoneAtLastReport == 0)
        m_dwDoneAtLastReport = m_dwDone;
    int64_t now = NowMs();
    int64_t sinceReport = now - m_nLastReportMs;
    if (m_bReported && sinceReport <= kReportIntervalMs)
        return false;
    // The first report has nothing to measure a rate against.
    m_dRate = m_bReported ? double(m_dwDone - m_dwDoneAtLastReport) / double(sinceReport) : 0.0;
    m_bReported = true;
    m_dwDoneAtLastReport = m_dwDone;
    m_nLastReportMs = now;
    m_strTimeLeft.clear();
    m_dwSecondsLeft = kUnknownSecondsLeft;
    // Without a total there is nothing to count down to, and zero bytes done would be a division
    // by zero.
    if (m_dwTotal == 0 || m_dwDone == 0)
        return true;
    ComputeTimeLeft(now);
    return true;
}

void CTransferProgress::ComputeTimeLeft(int64_t now)
{
    // A clock set back, or more bytes than the remote size announced, must not give a huge or
    // negative estimate.
    double elapsed = now > m_nStartMs ? double(now - m_nStartMs) : 0.0;
    double remaining = m_dwDone < m_dwTotal ? double(m_dwTotal - m_dwDone) : 0.0;
    // Time per byte so far times the bytes left: 1000 of 4000 bytes in 2000 ms gives 2 * 3000 *
    // 0.001 = 6 seconds.
    double seconds = elapsed / double(m_dwDone) * remaining * 0.001;
    // Capped one below the marker, so a huge estimate is not taken for unknown.
    m_dwSecondsLeft = seconds < double(kUnknownSecondsLeft) ? uint32_t(seconds) : kUnknownSecondsLeft - 1;
    m_strTimeLeft = FormatTimeLeft(m_dwSecondsLeft);
}

std::string CTransferProgress::FormatTimeLeft(uint32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}
