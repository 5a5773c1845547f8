#pragma once
// Deletes the files a path or wildcard pattern names, directly or into the user's trash.
// Configure the public fields, call Run once, then read the result code and m_strFailedPaths.
//
// Paths may be given in the stored form (backslashes) or the native one; an absolute path is
// required. Symbolic links are removed themselves, never followed: a delete does not reach outside
// the tree it was given.
#include "foundation/file_info_array.h"
#include "foundation/progress.h"

#include <functional>
#include <string>

class CFileDeleteOperation {
public:
    // Result codes of Run.
    enum : int {
        kSuccess = 0,
        kInvalidSource = 1,
        kNotAllDeleted = 2,
    };

    CFileDeleteOperation() = default;
    virtual ~CFileDeleteOperation() = default;

    int Run();
    // Receives a text for every step; does nothing here, derived classes show or record the texts.
    virtual void Log(const std::string& text);

    std::string m_strSource;             // file path or wildcard pattern
    bool m_bRecurse = false;             // with a pattern: also below, then the emptied subfolders
    bool m_bContinueOnError = false;     // go on with the next file after a failure
    bool m_bIncludeHiddenSystem = true;  // delete hidden files (otherwise skip them)
    bool m_bRemoveEmptiedFolders = true; // remove a file's folder once it became empty
    std::function<void(int)> m_OnProgress;              // positions 0 to 100
    std::function<void(const std::string&)> m_OnStatus; // the file being deleted, then "Done" or "Error"
    const CancelFlag* m_pCancel = nullptr;              // stop when it becomes non-zero
    size_t m_nStatusTextLength = 50;     // the status text is shortened to this length
    bool m_bRecycle = false;             // move files to the trash instead of deleting them
    std::string m_strFailedPaths;        // comma-separated, filled while the job runs
    CFileInfoArray m_Files;              // the matches being processed
    int m_nFilesTotal = 0;
    int m_nFilesDone = 0;

private:
    enum class Step { Next, Stop };

    bool ValidateSource(const std::string& source);
    bool DeleteFiles();
    Step DeleteOne(const CFileInfo& info, bool& bResult);
    void RemoveFolderRecords();
    bool RemoveEntry(const std::string& path);
    void AddFailedPath(const std::string& path);
    void SetProgress(int nPosition);
    void SetStatus(const std::string& text);

    std::string m_strSourceFolder; // the source's folder, without trailing separator
};
