#pragma once
// What a build step and the build's sequence need of the build they run in: the build log with
// its numbered errors and warnings and their counts, the summary, the cancel state, the message
// pump and the progress tracker. CProjectBuilder implements it; the steps and the sequence see
// only this, so they neither know nor include the builder.
//
// A step returns 0 to let the build go on, or the code of the error that stops it after logging
// that error itself. Codes below 7000 are errors, from 7000 on warnings; 1000 is a cancelled
// build.
#include <cstdint>
#include <string>

class CBuildProgress;

class IBuildLog {
public:
    // Codes the builder framework and the publish step return.
    enum : int32_t {
        kCancelled = 1000,
        kNoBuildSettings = 1010,
        kNoUploadLocation = 4000,
        kTs1NotSent = 4001,
        kTs2NotSent = 4002,
        kTs3NotSent = 4003,
        kSftpNotConnected = 4004,
        kWarningNewerClientOnServer = 7406,
    };

    virtual ~IBuildLog() = default;

    // One line of the build log; the text is written as it is (never used as a format).
    virtual void LogLine(const std::string& text) = 0;
    // Counts the warning, appends text and CR LF to the warning text, logs "Warning %d: %s".
    virtual void AddWarning(int32_t code, const std::string& text) = 0;
    // Counts the error, appends text and CR LF to the error text, logs "Error %d: %s".
    virtual void AddError(int32_t code, const std::string& text) = 0;
    virtual bool IsCancelled() = 0;
    // Keeps the windows alive during long steps.
    virtual void PumpMessages() = 0;
    // The progress of the running FTP or SFTP transfer: one step of the bar for every full tenth
    // of it not yet counted, so a transfer adds ten steps at most however often it reports.
    virtual void StepTransferProgress(uint64_t done, uint64_t total) = 0;
    // The progress tracker of the build.
    virtual CBuildProgress& GetProgress() = 0;

    // One line of the build summary.
    virtual void LogSummaryLine(const std::string& text) = 0;
    // One summary line with the file's size: "> path  - n bytes" below 1 KB, "> path - n KB
    // (n bytes)" below 1 MB, otherwise "> path - n.nn MB (n bytes)"; a missing file has size 0.
    void LogFileSize(const std::string& path);

    virtual int32_t GetErrorCount() const = 0;
    // The errors' texts, each ended by CR LF.
    virtual const std::string& GetErrorText() const = 0;
    virtual int32_t GetWarningCount() const = 0;
    // Sets both counts to 0 at the start of a build; the texts are kept.
    virtual void ClearCounts() = 0;
};
