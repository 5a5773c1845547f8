#pragma once
// A builder whose log is a list of lines, for tests of build steps; it can be told to report a
// cancel from a given message pump on, as the publish wizard's Cancel button would.
#include "builder/project_builder.h"

#include <string>
#include <vector>

class CRecordingBuilder : public CProjectBuilder {
public:
    void LogLine(const std::string& text) override { m_aLines.push_back(text); }
    void PumpMessages() override { ++m_nPumps; }
    bool IsCancelled() override { return m_nCancelAtPump > 0 && m_nPumps >= m_nCancelAtPump; }

    std::vector<std::string> m_aLines;
    int m_nPumps = 0;
    int m_nCancelAtPump = 0; // 0: never cancelled
};
