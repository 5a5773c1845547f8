#pragma once
// The one fake of the importer's window host for the importer tests: it answers the dialog with a
// prepared choice (or cancels it), answers the save-modified question, keeps the log lines and
// runs the import steps on a thread of their own, as the windows do.
#include "import_v1/legacy_import_host.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CRecordingImportHost final : public ILegacyImportHost {
public:
    bool RunImportDialog(CLegacyImportChoice& choice) override
    {
        m_shown = choice;
        if (!m_bAcceptDialog)
            return false;
        choice = m_answer;
        return true;
    }
    bool ReleaseOpenProject() override { return m_bRelease; }
    void AppendLogLine(const std::string& line) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        }
        if (m_onLine)
            m_onLine(line);
    }
    // As the windows do: the steps on a thread of their own, the caller waiting.
    int RunImportSteps(const std::function<int()>& steps) override
    {
        ++m_nStepRuns;
        int result = -1;
        std::thread worker([&] { result = steps(); });
        worker.join();
        if (m_whenStepsEnd)
            m_whenStepsEnd();
        return result;
    }

    // The log lines, one a line.
    std::string Log()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string log;
        for (const std::string& line : m_lines)
            log += line + "\n";
        return log;
    }

    bool m_bAcceptDialog = true;
    bool m_bRelease = true;
    CLegacyImportChoice m_shown;
    CLegacyImportChoice m_answer;
    std::vector<std::string> m_lines;
    int m_nStepRuns = 0;
    // Called on the caller's thread once the steps' thread has ended, before Import goes on.
    std::function<void()> m_whenStepsEnd;
    // Called with each log line as it is added, on the thread that adds it.
    std::function<void(const std::string&)> m_onLine;
    std::mutex m_mutex;
};
