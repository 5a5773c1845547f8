#pragma once
// Shared pieces of the transfer tests: an engine that records what it reports, and a clock that
// moves on by a fixed step at every reading.
#include "tests/support/scratch_folder.h"
#include "builder/internet_transfer.h"
#include "foundation/clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct STransferReport {
    uint32_t total = 0;
    uint32_t done = 0;
    double rate = 0;
    uint32_t secondsLeft = 0;
    std::string timeLeft;
    std::string status;
};

class CRecordingTransfer : public CInternetTransfer {
public:
    bool OnProgress(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft, const std::string& timeLeft,
                    const std::string& status) override;

    std::vector<STransferReport> DataReports() const;
    std::vector<std::string> Statuses() const;

    std::vector<STransferReport> m_reports;
    // Answers a report (may set m_bCancel); without one every report is answered true.
    std::function<bool(CRecordingTransfer&, const STransferReport&)> m_answer;
};

// Every reading is step later than the one before.
class CSteppingClock final : public IClock {
public:
    CSteppingClock(std::chrono::system_clock::time_point start, std::chrono::milliseconds step)
        : m_time(start), m_step(step)
    {
    }
    std::chrono::system_clock::time_point Now() const override
    {
        m_time += m_step;
        return m_time;
    }

private:
    mutable std::chrono::system_clock::time_point m_time;
    std::chrono::milliseconds m_step;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& data);
// Bytes 0, 1, ... 255, 0, 1, ... of the given length.
std::string PatternBytes(size_t length);
