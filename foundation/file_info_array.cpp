/*
 * Collects file records by walking folders and inserts each at the place its sort code gives.
 * FindFiles normalises the folder to a prefix ending in '/', and SearchFolder then goes through
 * each folder twice, first for subfolders and then for matching files. AddFound builds the record
 * and counts it. AddFile and AddFound both insert through the virtual AddFileInfo, so an override
 * sees their records too.
 */
#include "foundation/file_info_array.h"

#include "foundation/native_path.h"
#include "foundation/shorten_path.h"

#include <algorithm>

namespace {

constexpr size_t kStatusLength = 47;

// True when a record with key `own` goes before `other` under the sort code.
bool GoesBefore(const CFileInfo& own, const CFileInfo& other, int nSortCode)
{
    // Equality counts as "before", which puts a new record ahead of its equals: adding size 20 to
    // 10, 20, 20 in ascending order gives index 1.
    switch (nSortCode) {
    case kSortBySizeAscending:
        return other.m_nSize >= own.m_nSize;
    case kSortBySizeDescending:
        return other.m_nSize <= own.m_nSize;
    case kSortByPathAscending:
        return other.m_strPath.compare(own.m_strPath) >= 0;
    case kSortByPathDescending:
        return other.m_strPath.compare(own.m_strPath) <= 0;
    default:
        // No record is ever passed, so the search for a place runs to the end and the new record
        // is appended.
        return false;
    }
}

std::string FolderPrefix(std::string_view folder)
{
    std::string native = ToNativePath(folder).string();
    // Any number of trailing slashes becomes exactly one: "/a//" gives "/a/", and "/" is emptied
    // and then restored.
    while (!native.empty() && native.back() == '/')
        native.pop_back();
    return native + "/";
}

bool IsFolder(const CFindData& data) { return (data.m_dwAttributes & kFileAttributeDirectory) != 0; }

} // namespace

// The linear scan stops at the first fitting place, so the order holds only if all records were
// added with the same sort code. An insertion can move the records, which invalidates references
// and iterators held by callers.
size_t CFileInfoArray::AddFileInfo(const CFileInfo& info, int nSortCode)
{
    auto place = std::find_if(begin(), end(),
                              [&](const CFileInfo& other) { return GoesBefore(info, other, nSortCode); });
    return static_cast<size_t>(insert(place, info) - begin());
}

size_t CFileInfoArray::AddFile(std::string_view pattern, int nSortCode)
{
    CFileInfo info;
    info.FindFile(pattern, 0);
    return AddFileInfo(info, nSortCode);
}

int CFileInfoArray::FindFiles(std::string_view folder, std::string_view pattern, bool bRecurse,
                              int nSortCode, bool bIncludeFolders, const CancelFlag* pCancel,
                              std::atomic<int>* pCounter)
{
    return SearchFolder(FolderPrefix(folder), pattern, bRecurse, nSortCode, bIncludeFolders, pCancel,
                        pCounter);
}

int CFileInfoArray::SearchFolder(const std::string& folder, std::string_view pattern, bool bRecurse,
                                 int nSortCode, bool bIncludeFolders, const CancelFlag* pCancel,
                                 std::atomic<int>* pCounter)
{
    if (m_OnFolderStatus)
        m_OnFolderStatus(ShortenPath(folder + "*", kStatusLength));
    int nAdded = 0;
    std::vector<CFindData> entries;
    // Lists everything rather than the pattern's matches, so that recursion also reaches
    // subfolders whose names do not match. Folder records therefore ignore the pattern as well.
    FindEntries(folder, "*", entries);
    for (const CFindData& entry : entries) {
        if (IsFolder(entry)) {
            if (bIncludeFolders)
                AddFound(entry, folder, nSortCode, pCounter, nAdded);
            // The nested call has already raised *pCounter for its records, so only the local
            // count is added here.
            if (bRecurse)
                nAdded += SearchFolder(folder + entry.m_strName + "/", pattern, bRecurse, nSortCode,
                                       bIncludeFolders, pCancel, pCounter);
        }
        // A cancel seen inside a nested search is seen again here, which unwinds the levels one
        // after another with their counts intact.
        if (IsCancelled(pCancel))
            return nAdded;
    }
    std::vector<CFindData> matches;
    FindEntries(folder, pattern, matches);
    for (const CFindData& match : matches) {
        // Matching folders are skipped because the first pass has dealt with them.
        if (!IsFolder(match)) {
            if (m_OnFileStatus)
                m_OnFileStatus(ShortenPath(folder + match.m_strName, kStatusLength));
            AddFound(match, folder, nSortCode, pCounter, nAdded);
        }
        if (IsCancelled(pCancel))
            return nAdded;
    }
    return nAdded;
}

void CFileInfoArray::AddFound(const CFindData& data, const std::string& folder, int nSortCode,
                              std::atomic<int>* pCounter, int& nAdded)
{
    CFileInfo info;
    info.SetFromFindData(data, folder, 0);
    AddFileInfo(info, nSortCode);
    ++nAdded;
    if (pCounter)
        pCounter->fetch_add(1);
}
