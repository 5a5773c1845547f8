#pragma once
// The builder of a command-line build ("/BUILD"): each log line goes to standard output
// ("/STDOUT") and is appended to a log file ("/LOG:"). It pumps no messages and is cancelled only
// when no build is marked as running in the document it builds.
#include "builder/project_builder.h"

#include <cstdint>
#include <string>

class IScreenDocument;

class CUnattendedBuilder : public CProjectBuilder {
public:
    CUnattendedBuilder() = default;

    // Writes the text as lines ending in LF (its own CR LF breaks too) to standard output in UTF-8
    // (when m_bConsoleOutput) and appends them to the log file in Windows-1252 (when
    // m_bLogToFile), native names included. A log file that
    // cannot be opened clears m_bLogToFile, so later lines do not try again. The file is never
    // emptied: the lines of successive builds accumulate.
    void LogLine(const std::string& text) override;
    // Logs the error as every builder does, and writes its line to standard error unless the
    // console (standard output) showed it: a build server sees why a build failed whatever went
    // to the log, and sees each line once. A console that cannot be written stops taking lines
    // (m_bConsoleOutput cleared, GetConsoleError set).
    void AddError(int32_t code, const std::string& text) override;
    // Checks before the build that the log file can be appended to (it is made when missing).
    // False with *error (the file and the system's reason) when it cannot.
    static bool CanAppendTo(const std::string& logFile, std::string* error);
    // True once SIGTERM, SIGINT or SIGHUP arrived (see CTerminationSignals); otherwise false
    // without a document to build, else true exactly when the document does not mark a build as
    // running (the front end marks it for the whole build).
    bool IsCancelled() override;
    // The document the build is of (not owned; null: none), whose mark is read by IsCancelled.
    void SetBuildDocument(const IScreenDocument* document) { m_pDocument = document; }

    // Why the log file stopped taking lines (the file and the system's reason); empty while every
    // line reached it. A build whose log is incomplete has failed.
    const std::string& GetLogError() const { return m_strLogError; }
    // Why standard output stopped taking the lines of "/STDOUT"; empty while it took every one.
    const std::string& GetConsoleError() const { return m_strConsoleError; }

    uint32_t m_bConsoleOutput = 0;
    uint32_t m_bLogToFile = 0;
    std::string m_strLogFile;  // stored or native form

private:
    const IScreenDocument* m_pDocument = nullptr;
    std::string m_strLogError;
    std::string m_strConsoleError;
    static bool AppendToLogFile(const std::string& path, const std::string& line);
};
