/*
 * Looks a path up through CFileInfo and narrows the result to the status record; a failed lookup
 * changes only the name.
 */
#include "foundation/file_status.h"

#include "foundation/file_info.h"

#include <algorithm>

bool GetFileStatus(std::string_view path, CFileStatus& status)
{
    status.m_szFullName.clear();
    CFileInfo info;
    info.FindFile(path);
    if (info.m_dwAttributes == kNoFileAttributes)
        return false;
    status.m_szFullName = std::string(path);
    status.m_attribute = static_cast<uint8_t>(info.m_dwAttributes & 0x7F);
    // The limit comes before the cast, as a size of exactly 4 GiB would otherwise wrap to 0.
    status.m_size = static_cast<uint32_t>(std::min<uint64_t>(info.m_nSize, 0xFFFFFFFFu));
    status.m_mtime = info.m_tWritten;
    status.m_ctime = info.m_tCreated ? info.m_tCreated : info.m_tWritten;
    status.m_atime = info.m_tAccessed ? info.m_tAccessed : info.m_tWritten;
    return true;
}
