/*
 * Turns a failed assertion into one line of text and sends it to stderr, then to the end of a log
 * file. Record stamps the time, has LineOf build the line and AppendLine write it; the file is
 * opened anew for each record, so no descriptor is held between calls.
 */
#include "foundation/assertion_log.h"

#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>

namespace {

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Appended through O_APPEND: a line lands whole at the end even when two runs write at once.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error)
{
    std::error_code ec;
    // A failure here is left to the open below, which then fails in turn and gives the reason.
    std::filesystem::create_directories(path.parent_path(), ec);
    const CUniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (fd.Get() < 0 || !WriteAll(fd.Get(), line)) {
        // Taken before fd goes out of scope, since closing it could change errno.
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

CAssertionLog::CAssertionLog(std::filesystem::path stateFolder)
    : m_path(std::move(stateFolder) / kFileName)
{
}

void CAssertionLog::Record(const SAssertion& assertion) const
{
    const std::string line = LineOf(assertion, UtcNow()) + "\n";
    std::fputs(line.c_str(), stderr);
    std::string error;
    if (!AppendLine(m_path, line, error))
        std::fprintf(stderr, "The assertion could not be added to %s: %s\n", m_path.c_str(), error.c_str());
}

std::string CAssertionLog::LineOf(const SAssertion& assertion, const std::string& utcTime)
{
    // For a.cpp, 12, no function, n > 0 and no message this gives the time, then a.cpp:12:
    // assertion "n > 0" failed.
    std::string line = utcTime + " " + assertion.m_strFile + ":" + std::to_string(assertion.m_nLine);
    if (!assertion.m_strFunction.empty())
        line += " in " + assertion.m_strFunction + "()";
    line += ": assertion \"" + assertion.m_strCondition + "\" failed";
    if (!assertion.m_strMessage.empty())
        line += ": " + assertion.m_strMessage;
    // One record, one line: a message that holds line breaks keeps them as spaces.
    for (char& ch : line) {
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return line;
}
