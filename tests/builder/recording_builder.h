#pragma once
// The one fake of the build log the builder tests share: a builder whose log lines are kept. The
// steps see it as their IBuildLog; the tests of the builder itself run its builds and publishes.
// It stays a CProjectBuilder so that the counts and the "Error %d: %s" texts in its lines are the
// builder's own. A cancel can be set at once, reported from a given message pump on (as the
// publish wizard's Cancel button would), or left to a test's hook called at every pump.
#include "builder/project_builder.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CRecordingBuilder : public CProjectBuilder {
public:
    void LogLine(const std::string& text) override { m_aLines.push_back(text); }
    void PumpMessages() override
    {
        ++m_nPumps;
        if (m_onPump)
            m_onPump(*this);
    }
    bool IsCancelled() override
    {
        return m_bCancel || (m_nCancelAtPump > 0 && m_nPumps >= m_nCancelAtPump);
    }

    // The log as a log file holds it: every line followed by CR LF.
    std::string Text() const
    {
        std::string text;
        for (const std::string& line : m_aLines)
            text += line + "\r\n";
        return text;
    }
    void Clear() { m_aLines.clear(); }
    bool HasLine(const std::string& line) const
    {
        return std::find(m_aLines.begin(), m_aLines.end(), line) != m_aLines.end();
    }
    size_t Count(const std::string& line) const
    {
        return static_cast<size_t>(std::count(m_aLines.begin(), m_aLines.end(), line));
    }
    // The lines that report numbered errors and warnings.
    std::vector<std::string> Numbered() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_aLines)
            if (line.rfind("Error ", 0) == 0 || line.rfind("Warning ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Advanced by one before each FTP or SFTP transfer.
    int32_t TransferCounter() { return GetProgress().m_nTransferCounter; }

    std::vector<std::string> m_aLines;
    bool m_bCancel = false;
    int m_nPumps = 0;
    int m_nCancelAtPump = 0; // 0: never cancelled by the pumps
    std::function<void(CRecordingBuilder&)> m_onPump;
};
