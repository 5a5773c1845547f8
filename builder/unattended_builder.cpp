#include "builder/unattended_builder.h"

#include "builder/build_document_state.h"
#include "foundation/native_path.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void CUnattendedBuilder::LogLine(const std::string& text)
{
    const std::string line = text + "\r\n";
    if (m_bConsoleOutput) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    if (m_bLogToFile && !AppendToLogFile(line))
        m_bLogToFile = 0;
}

bool CUnattendedBuilder::IsCancelled()
{
    return IsBuildStoppedByDocument();
}

// The file is opened for every line, so a build that ends abruptly leaves every line it logged.
bool CUnattendedBuilder::AppendToLogFile(const std::string& line)
{
    const std::string path = ToNativePath(m_strLogFile).string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}
