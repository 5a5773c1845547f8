#pragma once
// Connects the program runner to a build: the program's output goes into the build log line by
// line, and a cancelled build stops the program.
#include "builder/process_runner.h"

class IBuildLog;

class CBuildRunnerCallback : public CProcessOutputSink {
public:
    // The log must outlive the callback.
    explicit CBuildRunnerCallback(IBuildLog& log) : m_log(log) {}

    // Both streams: refused (so the runner stops the program) once the build is cancelled,
    // otherwise logged as one line of the build log.
    bool OnStdOut(const std::string& line) override { return LogOutput(line); }
    bool OnStdErr(const std::string& line) override { return LogOutput(line); }
    bool IsCancelled() override;
    void PumpMessages() override;

private:
    bool LogOutput(const std::string& line);

    IBuildLog& m_log;
};
