#pragma once
// The state of one transfer loop and the arithmetic that turns bytes and clock readings into a
// rate and a remaining time. Time comes from the program's clock (foundation/clock.h), so tests
// can hold it still or move it on.
#include <cstdint>
#include <string>

class CTransferProgress {
public:
    // Seconds left when no time can be computed (the total or the bytes done is 0).
    static constexpr uint32_t kUnknownSecondsLeft = 0xFFFFFFFF;

    explicit CTransferProgress(uint32_t total = 0) : m_dwTotal(total) {}

    // Notes the start time of the loop.
    void Start();
    // Counts a block just moved; true when it is time to report (the first block always is,
    // later ones only when strictly more than 1000 ms have passed since the last report).
    bool Add(uint32_t block);

    uint32_t GetTotal() const { return m_dwTotal; }
    uint32_t GetDone() const { return m_dwDone; }
    // Bytes per millisecond between the last two reports (0 at the first one).
    double GetRate() const { return m_dRate; }
    uint32_t GetSecondsLeft() const { return m_dwSecondsLeft; }
    // "mm:ss" (three or more digits of minutes past 99), or empty when unknown.
    const std::string& GetTimeLeftText() const { return m_strTimeLeft; }

    // "%02u:%02u" of the minutes and seconds in a number of seconds ("01:05", "150:00").
    static std::string FormatTimeLeft(uint32_t seconds);

private:
    static int64_t NowMs();
    void ComputeTimeLeft(int64_t now);

    uint32_t m_dwTotal;
    uint32_t m_dwDone = 0;
    uint32_t m_dwDoneAtLastReport = 0;
    bool m_bReported = false;
    int64_t m_nLastReportMs = 0;
    int64_t m_nStartMs = 0;
    double m_dRate = 0;
    uint32_t m_dwSecondsLeft = 0;
    std::string m_strTimeLeft;
};
