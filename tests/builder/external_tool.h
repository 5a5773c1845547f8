#pragma once
// Runs the external programs the stamping and signing tests check their results with, from an
// argument vector through the program runner, collecting what they write.
#include "builder/process_runner.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

struct ExternalToolRun {
    uint32_t result = 0;
    uint32_t exitCode = 0;
    std::string output; // standard output and standard error, one line each

    bool Succeeded() const { return result == 0 && exitCode == 0; }
};

class CCollectingSink : public CProcessOutputSink {
public:
    explicit CCollectingSink(std::string& output) : m_output(output) {}
    bool OnStdOut(const std::string& line) override { return Add(line); }
    bool OnStdErr(const std::string& line) override { return Add(line); }
    bool IsCancelled() override { return false; }
    void PumpMessages() override {}

private:
    bool Add(const std::string& line)
    {
        m_output += line + "\n";
        return true;
    }
    std::string& m_output;
};

// The program's path when it is installed (found in PATH), else empty.
inline std::string FindTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = std::min(folders.find(':', start), folders.size());
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

inline ExternalToolRun RunTool(const std::string& program, const std::vector<std::string>& args)
{
    ExternalToolRun run;
    CCollectingSink sink(run.output);
    CProcessRunner runner;
    run.result = runner.Run(sink, program, args, "", &run.exitCode, nullptr);
    return run;
}
