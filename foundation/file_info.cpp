/*
 * Reads folder entries with statx and turns them into file records. FindFile splits a native path
 * at its last '/', FindEntries looks up one name or lists and filters the folder, ReadFindData
 * describes each name, and SetFromFindData copies the result into the record. Times stay in UTC
 * until that last step, which passes them through FileTimeToLocalCTime. The folder travels as a
 * prefix that is empty or ends in '/', so a name can simply be appended to it.
 */
#include "foundation/file_info.h"

#include "platform/ansi_text.h"
#include "foundation/native_path.h"
#include "foundation/wildcard.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

std::time_t Seconds(const struct statx_timestamp& ts) { return static_cast<std::time_t>(ts.tv_sec); }

// With follow false a symbolic link is described itself. The creation time is requested too, but
// statx succeeds without it, so callers must test stx_mask before using it.
bool StatX(const std::string& path, bool follow, struct statx& st)
{
    int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    return ::statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &st) == 0;
}

std::string LastComponent(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The type bits come from entry and the write permission from target, because a Linux link carries
// mode 0777 and would never look read-only. A folder ".x" with mode 0555 gets 0x10, 0x01 and 0x02,
// together 0x13.
uint32_t AttributesOf(const std::string& name, const struct statx& entry, const struct statx& target)
{
    uint32_t attributes = 0;
    if (S_ISLNK(entry.stx_mode))
        attributes |= kFileAttributeReparsePoint;
    else if (S_ISDIR(entry.stx_mode))
        attributes |= kFileAttributeDirectory;
    if ((target.stx_mode & 0222) == 0)
        attributes |= kFileAttributeReadOnly;
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= kFileAttributeHidden;
    return attributes ? attributes : kFileAttributeNormal;
}

// Splits a path as the C library does: drive, folder (up to the last separator), name, extension.
struct PathParts {
    std::string drive, folder, title, extension;
};

// "/a/b.tar.gz" gives folder "/a/", title "b.tar" and extension ".gz". A name whose only dot comes
// first, such as ".profile", has an empty title and is all extension.
PathParts SplitPath(const std::string& path)
{
    PathParts parts;
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        start = 2;
    }
    size_t slash = path.find_last_of("/\\");
    size_t nameStart = start;
    // In a path such as "/:x" the last slash lies inside the two characters taken as the drive;
    // without the second test the length below would wrap around.
    if (slash != std::string::npos && slash >= start) {
        parts.folder = path.substr(start, slash + 1 - start);
        nameStart = slash + 1;
    }
    std::string name = path.substr(nameStart);
    size_t dot = name.find_last_of('.');
    parts.title = dot == std::string::npos ? name : name.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string() : name.substr(dot);
    return parts;
}

// The unique_ptr closes the folder on each way out. False means that it could not be opened; an
// empty folder gives true and adds no names.
bool ListNames(const std::string& folder, std::vector<std::string>& names)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(std::move(name));
    }
    // readdir promises no order. "A.txt" and "a.txt" compare equal when case is ignored, so the
    // byte comparison decides between them and keeps the result the same from run to run.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int order = AnsiCompareNoCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return true;
}

} // namespace

bool ReadFindData(const std::string& path, CFindData& data)
{
    struct statx entry {};
    if (path.empty() || !StatX(path, false, entry))
        return false;
    struct statx target = entry;
    // A link whose target cannot be read falls back to its own status, so it still gets a record
    // with the link's size and times.
    if (S_ISLNK(entry.stx_mode) && !StatX(path, true, target))
        target = entry;
    data.m_strName = LastComponent(path);
    data.m_dwAttributes = AttributesOf(data.m_strName, entry, target);
    // A link to a folder is not a folder here, so it reports its target's size instead of 0.
    data.m_nSize = S_ISDIR(entry.stx_mode) ? 0 : target.stx_size;
    data.m_tCreated = (target.stx_mask & STATX_BTIME) ? Seconds(target.stx_btime) : 0;
    data.m_tAccessed = Seconds(target.stx_atime);
    data.m_tWritten = Seconds(target.stx_mtime);
    return true;
}

bool FindEntries(const std::string& folder, std::string_view pattern, std::vector<CFindData>& found)
{
    // An empty name would otherwise make the lookup below describe the folder itself.
    if (pattern.empty())
        return false;
    if (!HasWildcards(pattern)) {
        CFindData data;
        if (!ReadFindData(folder + std::string(pattern), data))
            return false;
        found.push_back(std::move(data));
        return true;
    }
    std::vector<std::string> names;
    if (!ListNames(folder, names))
        return false;
    for (const std::string& name : names) {
        CFindData data;
        // An entry that vanishes between the listing and this read is left out without failing the
        // search.
        if (MatchWildcard(pattern, name) && ReadFindData(folder + name, data))
            found.push_back(std::move(data));
    }
    return true;
}

// Goes through localtime_r and back through mktime, so only a clamped field shifts the time
// noticeably. 29 February 2040 has tm_year 140, which becomes 137; 2037 has no such day, so mktime
// turns it into 1 March 2037.
std::time_t FileTimeToLocalCTime(std::time_t t)
{
    if (t == 0)
        return 0;
    std::tm fields {};
    if (!::localtime_r(&t, &fields))
        return 0;
    if (fields.tm_mday < 1 || fields.tm_mday > 31)
        fields.tm_mday = 1;
    fields.tm_mon = std::clamp(fields.tm_mon, 0, 11);
    fields.tm_year = std::clamp(fields.tm_year, 0, 137);
    // Lets mktime work out summer time for the date itself, as the clamped year may follow other
    // rules than the original one.
    fields.tm_isdst = -1;
    std::time_t local = std::mktime(&fields);
    return local == static_cast<std::time_t>(-1) ? 0 : local;
}

void CFileInfo::FindFile(std::string_view pattern, uint32_t dwTag)
{
    std::string path = ToNativePath(pattern).string();
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<CFindData> found;
    // A path ending in '/' leaves an empty name, which FindEntries refuses, so the record is not
    // touched. With wildcards, front() is the first match in case-blind name order.
    if (FindEntries(folder, name, found) && !found.empty())
        SetFromFindData(found.front(), folder, dwTag);
}

void CFileInfo::SetFromFindData(const CFindData& data, const std::string& folder, uint32_t dwTag)
{
    m_strPath = folder + data.m_strName;
    m_dwAttributes = data.m_dwAttributes;
    m_nSize = data.m_nSize;
    m_tCreated = FileTimeToLocalCTime(data.m_tCreated);
    m_tAccessed = FileTimeToLocalCTime(data.m_tAccessed);
    m_tWritten = FileTimeToLocalCTime(data.m_tWritten);
    m_dwTag = dwTag;
}

std::string CFileInfo::GetDrive() const { return SplitPath(m_strPath).drive; }
std::string CFileInfo::GetDirectory() const { return SplitPath(m_strPath).folder; }
std::string CFileInfo::GetFileTitle() const { return SplitPath(m_strPath).title; }
std::string CFileInfo::GetExtension() const { return SplitPath(m_strPath).extension; }
