/*
 * Runs one copy or move job: Run resets the counters, RunSteps checks both paths and lists the
 * sources, and CopyFiles hands the list to CopyToFile or CopyToFolder. Both send each file through
 * CopyFile, which skips it, renames it or has CopyFileData write a new copy. The byte counters are
 * shared along that path, so a skipped file lowers the total that later progress is measured
 * against. The cancel flag is polled between files and between blocks, and a cancelled job ends as
 * a failed one.
 */
#include "foundation/file_copy_operation.h"

#include "platform/ansi_text.h"
#include "foundation/clock.h"
#include "foundation/create_folder_tree.h"
#include "foundation/file_exists.h"
#include "foundation/file_job_paths.h"
#include "foundation/kernel_copy.h"
#include "foundation/native_path.h"
#include "foundation/shorten_path.h"
#include "foundation/temp_beside.h"
#include "foundation/unique_fd.h"
#include "foundation/wildcard.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kCopyChunkSize = 8192;

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool PathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A symbolic link to a folder gives false here, while FolderExists follows the link and gives
// true.
bool IsRealFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void CFileCopyOperation::Log(const std::string&) {}

int CFileCopyOperation::Run()
{
    // Read once per job, so that all files stamped later get the same time.
    if (m_bTimeStamp)
        m_tStamp = std::chrono::system_clock::to_time_t(Clock().Now());
    m_strFailedPaths.clear();
    m_nBytesTotal = m_nBytesDone = 0;
    Log(m_bMove ? "Start moving files" : "Start copying files");
    SetProgress(0);
    int code = RunSteps();
    Log(m_bMove ? "End moving files" : "End copying files");
    return code;
}

// The first step that fails decides the result code. Nothing is written before CopyFiles, so a
// refused job leaves the disk as it was.
int CFileCopyOperation::RunSteps()
{
    m_strNativeSource = ToNativePath(m_strSource).string();
    m_strNativeDest = ToNativePath(m_strDestination).string();
    if (!ValidateSource()) {
        Log("Invalid source");
        m_strFailedPaths = m_strSource;
        return kInvalidSource;
    }
    if (!CheckDestination()) {
        Log("The destination directory doesn't exist");
        m_strFailedPaths = m_strDestination;
        return kNoDestinationFolder;
    }
    // Must follow CheckDestination, which sets the m_bDestIsFile that this check reads.
    if (!ValidateDestination()) {
        Log("Invalid destination");
        m_strFailedPaths = m_strSource;
        return kInvalidDestination;
    }
    if (!ListSourceFiles()) {
        Log("The source file(s) doesn't exist");
        m_strFailedPaths = m_strSource;
        return kNoSourceFile;
    }
    return CopyFiles() ? kSuccess : kCopyFailed;
}

// Four characters is the shortest source accepted: "/a/b" passes, "/ab" does not. Only the first
// problem found is logged.
bool CFileCopyOperation::ValidateSource()
{
    const std::string& source = m_strNativeSource;
    const char* problem = nullptr;
    if (source.empty())
        problem = "Source was empty";
    else if (source.size() < 4)
        problem = "Source was less than 4 characters";
    else if (source.front() != '/')
        problem = "Source did not have drive specifier";
    else if (source.back() == '/')
        problem = "Source ends with a slash";
    else if (HasInvalidPathChar(source))
        problem = "Source contains invalid character";
    if (problem)
        Log(problem);
    return problem == nullptr;
}

bool CFileCopyOperation::CheckDestination()
{
    const std::string& dest = m_strNativeDest;
    if (dest.empty())
        return false;
    // A trailing slash demands an existing folder; the destination folder itself is not created
    // for the caller.
    if (dest.back() == '/') {
        m_bDestIsFile = false;
        return FolderExists(dest);
    }
    // A link to a folder is taken as a folder, a dangling link as a file.
    if (PathExists(dest)) {
        m_bDestIsFile = !FolderExists(dest);
        return true;
    }
    // The name is new, so it is taken as a file name and its parent folder has to exist already.
    m_bDestIsFile = true;
    return dest.find('/') != std::string::npos && FolderExists(JobFolderOf(dest) + "/");
}

bool CFileCopyOperation::ValidateDestination()
{
    const std::string& dest = m_strNativeDest;
    const char* problem = nullptr;
    if (dest.size() < 2)
        problem = "Destination was less than 2 characters";
    else if (dest.front() != '/')
        problem = "Destination did not have drive specifier";
    else if (HasInvalidPathChar(dest, "*?"))
        problem = "Destination contains invalid character";
    else if (HasWildcards(m_strNativeSource) && m_bDestIsFile)
        problem = "Source includes wildcards but destination has a file name at the end";
    if (problem)
        Log(problem);
    return problem == nullptr;
}

bool CFileCopyOperation::ListSourceFiles()
{
    return ListJobFiles(m_Files, m_strNativeSource, m_bRecurse, false, m_pCancel) &&
           HasExistingFile(m_Files);
}

bool CFileCopyOperation::CopyFiles()
{
    m_strSourceFolder = JobFolderOf(m_strNativeSource);
    bool bResult = m_bDestIsFile ? CopyToFile() : CopyToFolder();
    // Reported after failures and cancels too, so a position of 100 does not mean success; only
    // the result code does.
    SetProgress(100);
    return bResult;
}

bool CFileCopyOperation::CopyToFile()
{
    // The list must not be empty here; ListSourceFiles has ended the job earlier if it found no
    // existing file.
    const CFileInfo& source = m_Files.front();
    m_nBytesTotal = source.m_nSize;
    Log("Copying \"" + source.m_strPath + "\"");
    // Only Failed is an error: a file skipped because of the overwrite or hidden setting still
    // lets the job succeed.
    if (CopyFile(source, m_strNativeDest) == Outcome::Failed) {
        Log("Copy failed");
        AddFailedPath(source.m_strPath);
        return false;
    }
    Log("Copy successful");
    return true;
}

bool CFileCopyOperation::CopyToFolder()
{
    std::string destRoot = m_strNativeDest;
    while (!destRoot.empty() && destRoot.back() == '/')
        destRoot.pop_back();
    // Summed before the first copy so that percentages span the whole job instead of restarting
    // with each file.
    for (const CFileInfo& info : m_Files)
        m_nBytesTotal += info.m_nSize;
    bool bResult = true;
    for (const CFileInfo& info : m_Files) {
        Log("Copying \"" + info.m_strPath + "\"");
        std::string dest = destRoot + "/" + RelativePath(info.m_strPath);
        std::string destFolder = JobFolderOf(dest);
        Outcome outcome = FolderExists(destFolder + "/") || CreateFolderTree(destFolder)
                              ? CopyFile(info, dest)
                              : Outcome::Failed;
        if (outcome != Outcome::Failed) {
            Log("Copy successful");
            // A skipped file must not be stamped, since the destination then is a file this job
            // did not write.
            if (outcome == Outcome::Copied && m_bTimeStamp)
                ApplyStamp(dest);
        } else {
            Log("Copy failed");
            bResult = false;
            AddFailedPath(info.m_strPath);
            if (!m_bContinueOnError)
                return false;
        }
        // Checked after the last file as well, so a cancel arriving that late still makes the job
        // report failure.
        if (IsCancelled(m_pCancel))
            return false;
    }
    return bResult;
}

// With the source folder "/a", "/a/sub/x.txt" becomes "sub/x.txt", which keeps subfolders below
// the destination. A path outside that folder only loses its leading slashes.
std::string CFileCopyOperation::RelativePath(const std::string& path) const
{
    std::string_view rest = path;
    const std::string& folder = m_strSourceFolder;
    if (path.size() >= folder.size() && AnsiEqualNoCase(rest.substr(0, folder.size()), folder))
        rest.remove_prefix(folder.size());
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    return std::string(rest);
}

CFileCopyOperation::Outcome CFileCopyOperation::CopyFile(const CFileInfo& source,
                                                         const std::string& destination)
{
    // Attributes are read again because the file may have changed or vanished since it was listed.
    CFindData now;
    if (!ReadFindData(source.m_strPath, now))
        return Outcome::Failed;
    bool bHidden = now.m_dwAttributes & (kFileAttributeHidden | kFileAttributeSystem);
    bool bSkip = (bHidden && !m_bIncludeHiddenSystem) || (PathExists(destination) && !m_bOverwrite);
    // A real folder in the way is a failure only when overwriting is on; otherwise the existing
    // path already counts as a skip.
    if (bSkip || IsRealFolder(destination)) {
        // Takes the file out of the total so that the rest can still reach 100 percent; the
        // minimum keeps the unsigned total from wrapping below zero.
        m_nBytesTotal -= std::min(m_nBytesTotal, source.m_nSize);
        return bSkip ? Outcome::Skipped : Outcome::Failed;
    }
    if (m_OnSourceStatus)
        m_OnSourceStatus(ShortenPath(source.m_strPath, m_nStatusTextLength));
    if (m_OnDestStatus)
        m_OnDestStatus(ShortenPath(destination, m_nStatusTextLength));
    // rename replaces an existing file, so the overwrite check has to come first. When it fails,
    // the next test reads errno, so no other call may come between them.
    if (m_bMove && ::rename(source.m_strPath.c_str(), destination.c_str()) == 0) {
        AddProgress(source.m_nSize);
        RemoveFolderIfEmpty(JobFolderOf(source.m_strPath), m_strSourceFolder);
        return Outcome::Copied;
    }
    // A move falls back to copy and delete only across file systems.
    if (m_bMove && errno != EXDEV)
        return Outcome::Failed;
    if (!CopyFileData(source.m_strPath, destination))
        return Outcome::Failed;
    // The source goes only after the complete copy has its final name. If the removal fails, the
    // file counts as failed although the copy stays in place.
    if (m_bMove && !RemoveSource(source.m_strPath))
        return Outcome::Failed;
    return Outcome::Copied;
}

bool CFileCopyOperation::RemoveSource(const std::string& source)
{
    if (::unlink(source.c_str()) != 0) {
        Log("Failed to delete file after copy");
        return false;
    }
    RemoveFolderIfEmpty(JobFolderOf(source), m_strSourceFolder);
    return true;
}

bool CFileCopyOperation::CopyFileData(const std::string& source, const std::string& destination)
{
    // Non-blocking so that a named pipe among the sources cannot hang the job; only regular
    // files are copied.
    CUniqueFd in(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Examines the opened descriptor, not the path, so the type, size and permissions belong to
    // the very file being read.
    struct stat st {};
    if (in.Get() < 0 || ::fstat(in.Get(), &st) != 0)
        return Failed(errno);
    if (!S_ISREG(st.st_mode))
        return Failed(EINVAL);
    CTempBeside temp;
    CUniqueFd out(temp.Create(destination));
    if (out.Get() < 0)
        return Failed(errno);
    auto step = [this](uint64_t nBytes) {
        AddProgress(nBytes);
        return !IsCancelled(m_pCancel);
    };
    const KernelCopyResult kernel =
        KernelCopy(in.Get(), out.Get(), static_cast<uint64_t>(st.st_size), step);
    // Failed stores the error number and returns false, so "x || Failed(errno)" records the cause
    // and yields the result in one expression.
    bool ok = kernel != KernelCopyResult::Failed || Failed(errno);
    char buffer[kCopyChunkSize];
    // Runs only when the kernel copy is unsupported. A chunk shorter than 8192 bytes marks the
    // end: 20000 bytes arrive as 8192, 8192 and 3616, and the last one is written before the loop
    // ends.
    while (kernel == KernelCopyResult::Unsupported) {
        ssize_t n = ReadFull(in.Get(), buffer, kCopyChunkSize);
        if (n < 0) {
            ok = Failed(errno);
            break;
        }
        AddProgress(static_cast<uint64_t>(n));
        // Only a full chunk is checked for a cancel, so a copy that has reached its last short
        // chunk is finished.
        if (static_cast<size_t>(n) == kCopyChunkSize && IsCancelled(m_pCancel)) {
            ok = Failed(ECANCELED);
            break;
        }
        if (!WriteAll(out.Get(), std::string_view(buffer, static_cast<size_t>(n)))) {
            ok = Failed(errno);
            break;
        }
        if (static_cast<size_t>(n) < kCopyChunkSize)
            break;
    }
    if (ok) {
        // The copy takes the source's permissions and times; failing to set them is not an error.
        (void)::fchmod(out.Get(), st.st_mode & 07777);
        // Set after the last write, because a later write would change the modification time
        // again.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        (void)::futimens(out.Get(), times);
        // Flushes the data before the rename, so that a crash does not leave the final name on
        // unwritten contents.
        ok = ::fsync(out.Get()) == 0 || Failed(errno);
    }
    // Close stands first so that it runs after an earlier failure too, and its own error still
    // prevents the rename.
    ok = (out.Close() || Failed(errno)) && ok;
    ok = ok && (::rename(temp.GetPath().c_str(), destination.c_str()) == 0 || Failed(errno));
    if (ok)
        temp.Keep();
    return ok;
}

bool CFileCopyOperation::Failed(int error)
{
    m_nLastError = error;
    return false;
}

// Takes the bytes added since the last call, not a running total: 50 of 200 bytes done gives 25. A
// zero total, as with only empty files, reports 100 and avoids the division; the limit covers
// files that grew after being listed.
void CFileCopyOperation::AddProgress(uint64_t nBytes)
{
    m_nBytesDone += nBytes;
    if (m_nBytesTotal == 0) {
        SetProgress(100);
        return;
    }
    SetProgress(static_cast<int>(std::min<uint64_t>(m_nBytesDone * 100 / m_nBytesTotal, 100)));
}

void CFileCopyOperation::SetProgress(int nPosition)
{
    if (m_OnProgress)
        m_OnProgress(nPosition);
}

void CFileCopyOperation::AddFailedPath(const std::string& path)
{
    if (!m_strFailedPaths.empty())
        m_strFailedPaths += ",";
    m_strFailedPaths += path;
}

void CFileCopyOperation::ApplyStamp(const std::string& path)
{
    // Linux keeps no settable creation time; access and write times take the stamp.
    const struct timespec times[2] = {{m_tStamp, 0}, {m_tStamp, 0}};
    (void)::utimensat(AT_FDCWD, path.c_str(), times, 0);
}
