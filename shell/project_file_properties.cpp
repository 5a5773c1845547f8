/*
 * Moves the project's descriptive fields between the document and an editable copy, and reads the
 * statistics of the project file. FromDocument fills everything, taking the statistics from the
 * file system only when the document has a path. ApplyTo returns just the descriptive fields; file
 * name, statistics and the two version texts are for display. It also keeps four of the fields in
 * the profile, outside the project.
 */
#include "shell/project_file_properties.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "project/design_doc.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

void FillStatistics(const std::string& path, CProjectFileProperties& props)
{
    struct statx status{};
    const std::string native = ToNativePath(path).string();
    // statx is used because plain stat has no birth time. With flags 0 a symbolic link is
    // followed, so the figures describe its target.
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        // On failure the size is "0" while the three times read as unknown, so no field is left
        // empty.
        props.m_strFileSize = "0";
        props.m_strCreated = props.m_strModified = props.m_strAccessed = CProjectFileProperties::kUnknown;
        return;
    }
    props.m_strFileSize = std::to_string(status.stx_size);
    // The call can succeed without a birth time; the returned mask tells whether stx_btime was
    // filled in.
    props.m_strCreated = (status.stx_mask & STATX_BTIME)
                             ? CProjectFileProperties::FormatTime(status.stx_btime.tv_sec)
                             : CProjectFileProperties::kUnknown;
    props.m_strModified = CProjectFileProperties::FormatTime(status.stx_mtime.tv_sec);
    props.m_strAccessed = CProjectFileProperties::FormatTime(status.stx_atime.tv_sec);
}

} // namespace

std::string CProjectFileProperties::FormatTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[128];
    // strftime returns 0 when the text does not fit the 128 bytes, and the buffer is then
    // unspecified, so kUnknown is returned instead. Day and month names follow the program's
    // locale.
    return std::strftime(text, sizeof text, "%A, %B %d, %Y - %H:%M:%S", &local) ? text : kUnknown;
}

CProjectFileProperties CProjectFileProperties::FromDocument(const CDesignDoc& doc)
{
    const CProjectData& data = doc.ProjectData();
    CProjectFileProperties props;
    props.m_strTitle = data.m_strProjFileDesc;
    props.m_strAuthor = data.m_strProjFileAuthor;
    props.m_strCompany = data.m_strProjFileCompany;
    props.m_strCopyright = data.m_strProjFileCopyright;
    props.m_strURL = data.m_strProjFileURL;
    props.m_strEmail = data.m_strProjFileEmail;
    props.m_strComments = data.m_strProjFileNotes;
    props.m_strCreatedVersion = data.m_strProjFileCreatedVer;
    props.m_strSavedVersion = data.m_strProjFileSavedVer;
    // Without a path there is no file to query, so the placeholder fills all five file fields and
    // FillStatistics is skipped.
    if (doc.GetPathName().empty()) {
        props.m_strFileName = props.m_strFileSize = props.m_strCreated = props.m_strModified =
            props.m_strAccessed = kUnsaved;
        return props;
    }
    props.m_strFileName = doc.GetPathName();
    FillStatistics(doc.GetPathName(), props);
    return props;
}

void CProjectFileProperties::ApplyTo(CDesignDoc& doc) const
{
    // Has to come before the first field changes, just as SaveCheckpoint has to follow the last
    // one; keep all edits of the project data between the two.
    doc.TakeDeferredCheckpoint();
    CProjectData& data = doc.ProjectData();
    data.m_strProjFileDesc = m_strTitle;
    data.m_strProjFileAuthor = m_strAuthor;
    data.m_strProjFileCompany = m_strCompany;
    data.m_strProjFileCopyright = m_strCopyright;
    data.m_strProjFileURL = m_strURL;
    data.m_strProjFileEmail = m_strEmail;
    data.m_strProjFileNotes = m_strComments;
    // These four go to the profile even when they are empty, replacing what an earlier OK stored.
    AppContext().WriteProfileString("Preferences", "LastAuthor", m_strAuthor);
    AppContext().WriteProfileString("Preferences", "LastCompany", m_strCompany);
    AppContext().WriteProfileString("Preferences", "LastURL", m_strURL);
    AppContext().WriteProfileString("Preferences", "LastEmail", m_strEmail);
    doc.SaveCheckpoint();
    doc.SetModifiedFlag(true);
}
