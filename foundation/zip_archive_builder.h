#pragma once
// Builds a zip archive, optionally password-protected with the traditional PKWARE encryption
// that every unzip program opens, from a list of files.
#include "foundation/progress.h"

#include <functional>
#include <string>
#include <vector>

struct zip_error;

class CZipArchiveBuilder {
public:
    using ProgressCallback = std::function<void(int percent)>;
    using StatusCallback = std::function<void(const std::string& text)>;

    static constexpr size_t kMaxArchiveName = 259;
    static constexpr size_t kMaxPassword = 99;
    static constexpr int kDefaultLevel = 5;

    CZipArchiveBuilder();
    virtual ~CZipArchiveBuilder();

    // Empties the file list, clears name and password, paths off, level 5, one compression thread
    // per core, no progress callbacks.
    void Reset();

    // Stored path (backslashes allowed); Create rejects an empty name or one longer than
    // kMaxArchiveName.
    void SetArchiveName(const std::string& name);
    const std::string& GetArchiveName() const { return m_strArchiveName; }

    // The password is used only while the flag is set; Create rejects one longer than kMaxPassword.
    void SetPassword(bool usePassword, const std::string& password);
    bool GetPasswordFlag() const { return m_bPassword; }

    // With paths, members keep their folders (and the folders get entries of their own);
    // without, members keep only their file names.
    void SetPathOption(bool storePaths);
    bool GetPathOption() const { return m_bStorePaths; }
    // The inverse of the path option: members keep no folder names and get no folder entries.
    bool GetNoFolderNames() const { return m_bNoFolderNames; }
    bool GetNoFolderEntries() const { return m_bNoFolderEntries; }

    // Clamped to 0 (stored) .. 9 (best).
    void SetCompressionLevel(int level);
    int GetCompressionLevel() const { return m_nLevel; }

    // Worker threads that deflate the larger members ahead of the writer (the archive's bytes are
    // the same either way); 0 deflates each member as it is written. Reset sets one per core, up
    // to eight.
    void SetCompressionThreads(int threads);
    int GetCompressionThreads() const { return m_nCompressionThreads; }

    // The three progress displays in the UI's argument order: overall progress, status line,
    // item progress. Any of them may be empty.
    void SetProgressWindows(ProgressCallback overall, StatusCallback status, ProgressCallback item);
    // A non-zero flag stops Create with kZipErrCancelled; null (the default) never stops.
    void SetCancelFlag(const CancelFlag* pCancel) { m_pCancel = pCancel; }

    void AddFile(const std::string& path);
    void AddFiles(const std::vector<std::string>& paths);
    // Splits text at the delimiter, dropping empty pieces and trimming nothing.
    void AddFilesFromText(const std::string& text, const std::string& delimiter);
    void ClearFiles();
    void GetFileList(std::vector<std::string>& files) const;

    // Each name in double quotes, separated by one space.
    std::string BuildFileListText() const;

    // Adds the listed files to the archive (created when missing; a member of the same name,
    // ignoring case, is replaced). Returns 0 on success or a zip result code
    // (foundation/zip_result.h): kZipErrInvalid for an empty or too long archive name, a too long
    // password or an empty list, kZipErrNoSuchFile for a missing file, kZipErrOpen for one that is
    // no regular file, kZipErrExists for two files with one member name, kZipErrCancelled, or
    // libzip's code for a failed write. On failure the archive file is left as it was.
    int Create();
    // What the last Create that failed says of it: libzip's description, with the system's reason
    // where the failure had one (a temporary file that could not be made, a write error).
    const std::string& GetErrorText() const { return m_strErrorText; }

    // Progress hooks; the default ones pass the values on to the progress callbacks.
    virtual void OnOverallProgress(int value);
    virtual void OnItemProgress(int value);
    virtual void OnStatusText(const std::string& text);

    // True when the caller's cancel flag asks to stop (called by the archive writer).
    bool IsCancelRequested() const { return IsCancelled(m_pCancel); }

private:
    int WriteArchive();
    // Keeps the error's text; returns its code.
    int KeepError(zip_error* error);

    std::string m_strArchiveName;
    bool m_bPassword = false;
    std::string m_strPassword;
    bool m_bStorePaths = false;
    bool m_bNoFolderNames = true;
    bool m_bNoFolderEntries = true;
    int m_nLevel = kDefaultLevel;
    int m_nCompressionThreads = 0;
    const CancelFlag* m_pCancel = nullptr;
    std::vector<std::string> m_files;
    ProgressCallback m_fnOverall;
    StatusCallback m_fnStatus;
    ProgressCallback m_fnItem;
    std::string m_strLastStatus;
    std::string m_strErrorText;
};
