#pragma once
// A growable array of file records filled by wildcard searches of a folder, kept in the order a
// sort code chooses.
#include "foundation/file_info.h"
#include "foundation/progress.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Sort codes of CFileInfoArray::AddFileInfo and CFileInfoArray::FindFiles; any other value (callers
// use 0) appends in search order.
enum : int {
    kSortBySizeAscending = 2,
    kSortBySizeDescending = 3,
    kSortByPathAscending = 4,
    kSortByPathDescending = 5,
};

class CFileInfoArray : public std::vector<CFileInfo> {
public:
    CFileInfoArray() = default;
    virtual ~CFileInfoArray() = default;

    // Inserts a copy where the sort code places it (before the first record whose key is greater or
    // equal, or less or equal when descending; paths compare byte by byte with case) and returns
    // its index. Equal keys put the newest record first.
    virtual size_t AddFileInfo(const CFileInfo& info, int nSortCode);
    // CFileInfo::FindFile into a fresh record (tag 0), inserted even when nothing matched.
    size_t AddFile(std::string_view pattern, int nSortCode);
    // Adds the matches of pattern in folder (and below it when bRecurse) and returns how many
    // records it added. Subfolders come first, each followed by its own contents when recursing;
    // folders get records only with bIncludeFolders. Stops when *pCancel becomes non-zero and
    // keeps what it added; *pCounter (when given) counts every record added, atomically.
    int FindFiles(std::string_view folder, std::string_view pattern, bool bRecurse, int nSortCode,
                  bool bIncludeFolders, const CancelFlag* pCancel = nullptr,
                  std::atomic<int>* pCounter = nullptr);

    // Progress of a search: the folder being searched (folder + "*") and the file being added, each
    // shortened to 47 characters. Either may be left empty.
    std::function<void(const std::string&)> m_OnFolderStatus;
    std::function<void(const std::string&)> m_OnFileStatus;

private:
    int SearchFolder(const std::string& folder, std::string_view pattern, bool bRecurse,
                     int nSortCode, bool bIncludeFolders, const CancelFlag* pCancel,
                     std::atomic<int>* pCounter);
    void AddFound(const CFindData& data, const std::string& folder, int nSortCode,
                  std::atomic<int>* pCounter, int& nAdded);
};
