#include "builder/unattended_builder.h"

#include "builder/build_document_state.h"
#include "foundation/native_path.h"
#include "foundation/termination_signals.h"
#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Lines end in LF on this system; texts made of several lines carry CR LF from their formats.
std::string AsLines(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines.push_back(text[i]);
    }
    lines.push_back('\n');
    return lines;
}

// Log texts are Windows-1252 with native (UTF-8) names in some of them. Each stream gets one
// encoding, so a path never shows in two: the console UTF-8, as terminals read it; the log file
// Windows-1252, as the build's other logs and reports show paths.
std::string ConsoleLines(const std::string& text)
{
    return AnsiPathToUtf8(AsLines(text));
}

std::string LogFileLines(const std::string& text)
{
    return Utf8PathToAnsi(AsLines(text), QuestionMarkFor);
}

// False with errno set when the lines did not all reach the stream (a full disk, a closed pipe).
bool WriteTo(FILE* stream, const std::string& lines)
{
    errno = 0;
    const bool written = std::fwrite(lines.data(), 1, lines.size(), stream) == lines.size();
    const int writeError = errno;
    if (std::fflush(stream) != 0 || !written) {
        if (!written && writeError)
            errno = writeError;
        std::clearerr(stream);
        return false;
    }
    return true;
}

} // namespace

void CUnattendedBuilder::LogLine(const std::string& text)
{
    if (m_bConsoleOutput && !WriteTo(stdout, ConsoleLines(text))) {
        // The console is this build's log: the rest of it goes nowhere, and the build fails.
        m_bConsoleOutput = 0;
        m_strConsoleError = std::string("standard output (") + std::strerror(errno ? errno : EIO) + ")";
    }
    if (m_bLogToFile && !AppendToLogFile(m_strLogFile, LogFileLines(text))) {
        m_bLogToFile = 0;
        m_strLogError = DisplayPath(m_strLogFile) + " (" + std::strerror(errno) + ")";
    }
}

void CUnattendedBuilder::AddError(int32_t code, const std::string& text)
{
    CProjectBuilder::AddError(code, text);
    // A line the console showed already is not shown twice.
    if (!m_bConsoleOutput)
        WriteTo(stderr, ConsoleLines("Error " + std::to_string(code) + ": " + text));
}

bool CUnattendedBuilder::IsCancelled()
{
    return CTerminationSignals::IsRequested() || IsBuildStoppedByDocument(m_pDocument);
}

bool CUnattendedBuilder::CanAppendTo(const std::string& logFile, std::string* error)
{
    if (AppendToLogFile(logFile, ""))
        return true;
    if (error)
        *error = DisplayPath(logFile) + " (" + std::strerror(errno) + ")";
    return false;
}

// The file is opened for every line, so a build that ends abruptly leaves every line it logged.
bool CUnattendedBuilder::AppendToLogFile(const std::string& path, const std::string& line)
{
    int fd = ::open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A full disk can show up in the write or only in the close; either way errno tells why.
    const bool written = WriteAll(fd, line);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = writeError;
    return written && closed;
}
