#pragma once
// Copies or moves the files a path or wildcard pattern names to a destination file or folder.
// Configure the public fields, call Run once, then read the result code and m_strFailedPaths.
//
// Paths may be given in the stored form (backslashes) or the native one, and must be absolute
// (the log texts still speak of a drive specifier). A replaced file is never left half-written:
// data goes to a temporary file beside the target that is renamed over it when complete. A move
// renames each file, and copies then deletes it only across file systems.
#include "foundation/file_info_array.h"
#include "foundation/progress.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

class CFileCopyOperation {
public:
    // Result codes of Run.
    enum : int {
        kSuccess = 0,
        kInvalidSource = 1,
        kInvalidDestination = 2,
        kNoSourceFile = 3,
        kNoDestinationFolder = 4,
        kCopyFailed = 5,
    };

    CFileCopyOperation() = default;
    virtual ~CFileCopyOperation() = default;

    int Run();
    // Receives a text for every step; does nothing here, derived classes show or record the texts.
    virtual void Log(const std::string& text);

    std::string m_strSource;           // file path or wildcard pattern
    std::string m_strDestination;      // destination file, or folder (ending in a separator or existing)
    bool m_bRecurse = false;           // with a pattern: also matches in subfolders, keeping their folders
    bool m_bOverwrite = false;         // replace existing destination files (otherwise skip them)
    bool m_bMove = false;              // remove each source file once it was copied
    bool m_bContinueOnError = false;   // go on with the next file after a failure
    bool m_bIncludeHiddenSystem = true; // copy hidden files (otherwise skip them)
    std::function<void(int)> m_OnProgress;                    // positions 0 to 100
    std::function<void(const std::string&)> m_OnSourceStatus; // the file being read
    const CancelFlag* m_pCancel = nullptr;                    // stop when it becomes non-zero
    std::function<void(const std::string&)> m_OnDestStatus;   // the file being written
    size_t m_nStatusTextLength = 50;   // status texts are shortened to this length
    bool m_bTimeStamp = false;         // give every file copied into a folder one common time
    std::string m_strFailedPaths;      // comma-separated, filled while the job runs
    int m_nLastError = 0;              // the system's error number of the last copy that failed
    CFileInfoArray m_Files;            // the matches being processed
    bool m_bDestIsFile = false;        // found while the job runs
    uint64_t m_nBytesTotal = 0;
    uint64_t m_nBytesDone = 0;
    std::time_t m_tStamp = 0;          // the clock's time when the job starts with m_bTimeStamp

private:
    enum class Outcome { Failed, Skipped, Copied };

    int RunSteps();
    bool ValidateSource();
    bool ValidateDestination();
    bool CheckDestination();
    bool ListSourceFiles();
    bool CopyFiles();
    bool CopyToFile();
    bool CopyToFolder();
    Outcome CopyFile(const CFileInfo& source, const std::string& destination);
    bool CopyFileData(const std::string& source, const std::string& destination);
    // Keeps the error number of a failed copy; always false.
    bool Failed(int error);
    bool RemoveSource(const std::string& source);
    void AddProgress(uint64_t nBytes);
    void SetProgress(int nPosition);
    void AddFailedPath(const std::string& path);
    void ApplyStamp(const std::string& path);
    std::string RelativePath(const std::string& path) const;

    std::string m_strNativeSource; // m_strSource as a native path
    std::string m_strNativeDest;   // m_strDestination as a native path
    std::string m_strSourceFolder; // the source's folder, without trailing separator
};
