/*
 * Deletes in two passes over one list: Run checks the source and fills m_Files, DeleteFiles sends
 * the file entries through DeleteOne, and RemoveFolderRecords then takes the folder entries. A
 * failure reaches the result in two ways, as a Stop that ends the job at once or through bResult,
 * which lets the remaining files go on. m_strSourceFolder has to be set before the passes, since
 * it bounds how far up emptied folders are removed.
 */
#include "foundation/file_delete_operation.h"

#include "platform/ansi_text.h"
#include "foundation/file_job_paths.h"
#include "foundation/native_path.h"
#include "foundation/recycle_bin.h"
#include "foundation/shorten_path.h"

#include <algorithm>
#include <unistd.h>

void CFileDeleteOperation::Log(const std::string&) {}

int CFileDeleteOperation::Run()
{
    m_strFailedPaths.clear();
    m_nFilesTotal = m_nFilesDone = 0;
    Log("Start deleting files");
    SetProgress(0);
    std::string source = ToNativePath(m_strSource).string();
    int code = kSuccess;
    if (!ValidateSource(source)) {
        Log("Invalid source");
        m_strFailedPaths = m_strSource;
        code = kInvalidSource;
    } else {
        m_strSourceFolder = JobFolderOf(source);
        // The listing's result is not used: with an empty list DeleteFiles has nothing to do and
        // the job succeeds.
        ListJobFiles(m_Files, source, m_bRecurse, m_bRecurse, m_pCancel);
        if (!DeleteFiles()) {
            Log("Failed to delete one or more files");
            code = kNotAllDeleted;
        }
    }
    Log("End deleting files");
    return code;
}

bool CFileDeleteOperation::ValidateSource(const std::string& source)
{
    const char* problem = nullptr;
    if (source.empty())
        problem = "Source was empty";
    else if (source.size() < 4)
        problem = "Source was less than 4 characters";
    else if (source.back() == '/')
        problem = "Source ends with a slash";
    else if (source.front() != '/')
        problem = "Source did not have drive specifier";
    else if (HasInvalidPathChar(source))
        problem = "Source contains invalid character";
    if (problem)
        Log(problem);
    return problem == nullptr;
}

bool CFileDeleteOperation::DeleteFiles()
{
    // Counts folder entries too, which the loop passes over: three files and one folder report 25,
    // 50 and 75, and the final call supplies 100.
    m_nFilesTotal = static_cast<int>(m_Files.size());
    bool bResult = true;
    for (const CFileInfo& info : m_Files) {
        if (info.IsDirectory())
            continue;
        if (DeleteOne(info, bResult) == Step::Stop) {
            SetStatus("Error");
            return false;
        }
    }
    // Comes after the files because rmdir takes only empty folders. It also runs when some files
    // failed, but not after a Stop.
    RemoveFolderRecords();
    if (!bResult) {
        SetStatus("Error");
        return false;
    }
    SetProgress(100);
    SetStatus("Done");
    return true;
}

CFileDeleteOperation::Step CFileDeleteOperation::DeleteOne(const CFileInfo& info, bool& bResult)
{
    Log(info.m_strPath);
    SetStatus(ShortenPath(info.m_strPath, m_nStatusTextLength));
    ++m_nFilesDone;
    SetProgress(m_nFilesTotal > 0 ? std::min(m_nFilesDone * 100 / m_nFilesTotal, 100) : 100);
    // A cancel adds no failed path, yet the job still ends with kNotAllDeleted.
    if (IsCancelled(m_pCancel))
        return Step::Stop;
    CFindData now;
    // An entry that can no longer be read ends the job even when m_bContinueOnError is set.
    if (!ReadFindData(info.m_strPath, now)) {
        Log("Delete failed");
        AddFailedPath(info.m_strPath.empty() ? m_strSource : info.m_strPath);
        return Step::Stop;
    }
    if ((now.m_dwAttributes & (kFileAttributeHidden | kFileAttributeSystem)) && !m_bIncludeHiddenSystem) {
        // m_nFilesDone keeps its count, so done can exceed the total; the limit of 100 above
        // absorbs that.
        --m_nFilesTotal;
        return Step::Next;
    }
    if (!RemoveEntry(info.m_strPath)) {
        Log("Delete failed");
        bResult = false;
        AddFailedPath(info.m_strPath);
        return m_bContinueOnError ? Step::Next : Step::Stop;
    }
    Log("Delete successful");
    if (m_bRemoveEmptiedFolders)
        RemoveFolderIfEmpty(JobFolderOf(info.m_strPath), m_strSourceFolder);
    return Step::Next;
}

bool CFileDeleteOperation::RemoveEntry(const std::string& path)
{
    // unlink removes a symbolic link itself, never its target.
    return m_bRecycle ? MoveToRecycleBin(path) : ::unlink(path.c_str()) == 0;
}

void CFileDeleteOperation::RemoveFolderRecords()
{
    for (const CFileInfo& info : m_Files) {
        if (!info.IsDirectory())
            continue;
        // Climbs from the listed folder towards the source folder, which itself stays: with "/a"
        // as source folder, "/a/b/c" goes first and then "/a/b". The first folder that cannot be
        // removed, usually because it is not empty, ends the climb without counting as a failure.
        for (std::string folder = info.m_strPath;
             folder.size() > m_strSourceFolder.size() && !AnsiEqualNoCase(folder, m_strSourceFolder);
             folder = JobFolderOf(folder)) {
            if (::rmdir(folder.c_str()) != 0)
                break;
        }
    }
}

void CFileDeleteOperation::AddFailedPath(const std::string& path)
{
    if (!m_strFailedPaths.empty())
        m_strFailedPaths += ",";
    m_strFailedPaths += path;
}

void CFileDeleteOperation::SetProgress(int nPosition)
{
    if (m_OnProgress)
        m_OnProgress(nPosition);
}

void CFileDeleteOperation::SetStatus(const std::string& text)
{
    if (m_OnStatus)
        m_OnStatus(text);
}
