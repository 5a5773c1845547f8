/*
 * Reports a file's size in the build summary, in a unit chosen by its size.
 */
#include "builder/build_log.h"

#include "foundation/file_info.h"
#include "foundation/native_path.h"

#include <cstdio>

void IBuildLog::LogFileSize(const std::string& path)
{
    CFileInfo info;
    info.FindFile(path);
    const auto size = static_cast<uint32_t>(info.m_nSize);
    char text[96];
    // 1536 bytes print as "1 KB (1536 bytes)", as the integer division drops the rest; 1572864
    // bytes print as "1.50 MB".
    if (size < 1024)
        std::snprintf(text, sizeof text, "  - %u bytes", size);
    else if (size < 1048576)
        std::snprintf(text, sizeof text, " - %u KB (%u bytes)", size / 1024, size);
    else
        std::snprintf(text, sizeof text, " - %2.2f MB (%u bytes)", size / 1048576.0, size);
    LogSummaryLine("> " + DisplayPath(path) + text);
}
