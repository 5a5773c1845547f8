/*
 * Keeps what a transfer under test reports, and moves whole files and known byte patterns between
 * disk and memory for comparison. The reports stay in one list in the order they came, and the two
 * filters split that list by whether the status text is empty, so a report lands in one filtered
 * list or the other.
 */
#include "tests/builder/support/transfer_test_support.h"

#include <fstream>
#include <iterator>
#include <stdlib.h>

bool CRecordingTransfer::OnProgress(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft,
                                    const std::string& timeLeft, const std::string& status)
{
    m_reports.push_back({total, done, rate, secondsLeft, timeLeft, status});
    // The answer gets the element inside m_reports, so its reference holds only until the next
    // report is appended.
    return m_answer ? m_answer(*this, m_reports.back()) : true;
}

std::vector<STransferReport> CRecordingTransfer::DataReports() const
{
    std::vector<STransferReport> reports;
    for (const STransferReport& report : m_reports)
        if (report.status.empty())
            reports.push_back(report);
    return reports;
}

std::vector<std::string> CRecordingTransfer::Statuses() const
{
    std::vector<std::string> statuses;
    for (const STransferReport& report : m_reports)
        if (!report.status.empty())
            statuses.push_back(report.status);
    return statuses;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& data)
{
    // An output stream does not create missing folders, so they are made before the file is
    // opened.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string PatternBytes(size_t length)
{
    std::string data(length, '\0');
    for (size_t i = 0; i < length; ++i)
        data[i] = char(i & 0xFF);
    return data;
}
