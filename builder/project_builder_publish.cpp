// The publish step of the builder: the entry, the dispatch by upload method, the send rules and
// the file-copy method.
#include "builder/project_builder.h"

#include "builder/file_copy_result_text.h"
#include "builder/upload_address.h"
#include "foundation/clock.h"
#include "foundation/create_folder_tree.h"
#include "foundation/file_copy_operation.h"
#include "foundation/native_path.h"
#include "foundation/version_string.h"
#include "foundation/xml_document.h"
#include "project/rv_build_data.h"
#include "project/server_publish_data.h"
#include "project/upload_location.h"

#include <chrono>
#include <cstring>

namespace {

// The location's folder with its trailing separators removed and one backslash appended.
std::string DestinationFolder(std::string location)
{
    // Separators of both kinds are stripped, so "D:\web\/" and "D:\web" both become "D:\web\" and
    // a file name can be appended directly.
    while (!location.empty() && (location.back() == '\\' || location.back() == '/'))
        location.pop_back();
    return location + "\\";
}

// The failure text of a copy: the ".ts1" form carries the detail marks of its status lines.
std::string CopyFailureText(int32_t failCode, const std::string& source,
                            const std::string& destFolder, const std::string& reason)
{
    const char* mark = failCode == CProjectBuilder::kTs1NotSent ? ">> " : "";
    return std::string(mark) + "Copying: " + DisplayPath(source) + "\r\n" + mark +
           "To: " + DisplayPath(destFolder) +
           " failed\r\n" + mark + "Reason: " + reason;
}

} // namespace

// Carries one result through the list: it is tested before each location, so a failure ends the
// walk, and nothing here undoes what earlier locations received. Null entries and locations not
// marked for upload are passed over, and a list without enabled locations gives 0. The location's
// record is named after m_strServerFileName, so that name has to be set before this call.
int32_t CProjectBuilder::PublishServerFiles(CRVBuildData* buildData, const std::string& localBase)
{
    LogLine("Publishing Server Files...");
    if (!buildData)
        return kNoBuildSettings;
    // Both members describe a single publish, so another call on the same builder starts its note
    // and its count afresh.
    m_bNonAsciiNamesNoted = false;
    m_nUnverifiedCount = 0;
    int32_t result = 0;
    for (const auto& location : buildData->m_aUploadLocations) {
        if (result != 0)
            break;
        if (!location || !location->m_bUpload)
            continue;
        LogLine("> Processing " + location->m_strID);
        result = PublishToLocation(location.get(), localBase, buildData->GetSignature());
    }
    // The warnings are spread over the log; the count of files no server could show is in one line.
    if (m_nUnverifiedCount > 0)
        LogLine("> " + std::to_string(m_nUnverifiedCount) +
                " file(s) went live unverified: the server could tell no size of them");
    return result;
}

int32_t CProjectBuilder::PublishBuiltServerFiles(CRVBuildData& buildData, const std::string& localBase,
                                                 const std::string& serverFileName)
{
    // Stored first because the location methods take no file name: PublishByFileCopy reads this
    // member to name the ".tsx" record.
    m_strServerFileName = serverFileName;
    return PublishServerFiles(&buildData, localBase);
}

int32_t CProjectBuilder::PublishToLocation(CUploadLocation* location, const std::string& localBase,
                                           const std::string& signature)
{
    if (!location)
        return kNoUploadLocation;
    switch (location->m_nUploadMethod) {
    case CUploadLocation::MethodFTP:
        return PublishByFTP(location, localBase, signature);
    case CUploadLocation::MethodSFTP:
        return PublishBySFTP(location, localBase, signature);
    case CUploadLocation::MethodCopy:
        return PublishByFileCopy(location, localBase, signature);
    default:
        // Counts as success in PublishServerFiles, so the walk goes on to the next location.
        return 0;
    }
}

// Settles the flags from the two records. A result of 1 means the local client is newer and is
// sent; 0 means equal versions, where a different signature still sends it; anything else keeps
// the location's client. With equal versions, signatures "A" and "B" set sendTs3 to true, "A" and
// "A" to false. sendTs2 stays as the caller set it unless compareCrcLists is true.
void CProjectBuilder::ApplySendRules(const CServerPublishData& local,
                                     const CServerPublishData& location, bool compareCrcLists,
                                     bool& sendTs2, bool& sendTs3)
{
    switch (CompareVersionStrings(local.GetClientVersion(), location.GetClientVersion())) {
    case 1:
        sendTs3 = true;
        break;
    case 0:
        sendTs3 = local.GetBuildDataSignature() != location.GetBuildDataSignature();
        break;
    default:
        // A newer client at the location is counted as a warning, not an error, so the publish
        // goes on and only the ".ts3" is held back.
        AddWarning(kWarningNewerClientOnServer,
                   "Server .ts3 file is a newer version than the local copy.");
        sendTs3 = false;
        break;
    }
    if (compareCrcLists)
        sendTs2 = !local.GetCRCInfo().IsSameAs(location.GetCRCInfo());
}

int32_t CProjectBuilder::PublishByFileCopy(CUploadLocation* location, const std::string& localBase,
                                           const std::string& signature)
{
    if (!location)
        return kNoUploadLocation;
    // Tested before the folder is made or a file copied, so a refused location is left untouched.
    // The refusal is reported under the code of the first file.
    if (!IsCopyFolderAllowed(location->m_strLocation)) {
        AddError(kTs1NotSent, UploadFolderRefusal(location->m_strID));
        return kTs1NotSent;
    }
    const std::string localTs3 = localBase + ".ts3";
    CServerPublishData record(localTs3);
    // Must be set before ApplySendRules, which compares this signature with the one in the
    // location's record. The same object is written to the location at the end.
    record.SetBuildDataSignature(signature);
    CServerPublishData previous;

    const std::string destFolder = DestinationFolder(location->m_strLocation);
    const std::string recordPath = destFolder + m_strServerFileName + ".tsx";
    bool sendTs2 = true;
    bool sendTs3 = true;
    CXmlDocument previousDoc;
    // When the record is missing or cannot be read, both flags stay true, so a first publish to a
    // folder sends the client as well. The progress step is for the record file read, whether or
    // not its content was accepted.
    if (previousDoc.LoadFile(recordPath)) {
        if (previous.LoadXML(previousDoc))
            ApplySendRules(record, previous, false, sendTs2, sendTs3);
        m_Progress.StepBy(CBuildProgress::kStepsPerFile);
    }

    CFileCopyOperation job;
    job.m_strDestination = destFolder;
    job.m_bOverwrite = true;
    job.m_bIncludeHiddenSystem = true;
    // A folder that cannot be made shows up as the failure of the first copy.
    CreateFolderTree(destFolder);

    if (int32_t code = CopyServerFile(job, localBase + ".ts1", destFolder, kTs1NotSent))
        return code;
    StampLastUpload(location);
    if (int32_t code = CopyServerFile(job, localBase + ".ts2", destFolder, kTs2NotSent))
        return code;
    if (sendTs3) {
        if (int32_t code = CopyServerFile(job, localTs3, destFolder, kTs3NotSent))
            return code;
        // A client sent now is dated today; the date goes into the record that the next publish
        // reads back.
        record.SetClientPublishDate(record.GetToday());
    } else {
        LogLine(">> Upload of: " + DisplayPath(localTs3) + " skipped.\r\n>> Location contains current version");
        // sendTs3 can be false only after ApplySendRules has run on a loaded record, so previous
        // is filled here. The client already at the location thus keeps its earlier publish date.
        record.SetClientPublishDate(previous.GetClientPublishDate());
    }
    return WriteLocationRecord(record, recordPath, destFolder);
}

int32_t CProjectBuilder::CopyServerFile(CFileCopyOperation& job, const std::string& source,
                                        const std::string& destFolder, int32_t failCode)
{
    job.m_strSource = source;
    // One job serves all files of a location, so an error number left by an earlier run must not
    // end up in this file's failure text.
    job.m_nLastError = 0;
    LogLine(">> Copying: " + DisplayPath(source) + "\r\n>> To: " + DisplayPath(destFolder));
    int result = job.Run();
    if (result != CFileCopyOperation::kSuccess) {
        // The job's own text, and the system's reason when a file could not be copied.
        std::string reason = GetFileCopyResultText(result);
        if (job.m_nLastError != 0)
            reason += " (" + std::string(std::strerror(job.m_nLastError)) + ")";
        AddError(failCode, CopyFailureText(failCode, source, destFolder, reason));
        return failCode;
    }
    LogLine(">> " + GetFileCopyResultText(result));
    m_Progress.StepBy(CBuildProgress::kStepsPerFile);
    return 0;
}

// The record is the last file of a location: without it the next build compares against the
// record of an earlier publish, so a failure is reported as the record not sent.
int32_t CProjectBuilder::WriteLocationRecord(const CServerPublishData& record,
                                             const std::string& path,
                                             const std::string& destFolder)
{
    CXmlDocument doc;
    record.SaveXML(doc);
    if (!doc.SaveFile(path)) {
        AddError(kTs3NotSent, CopyFailureText(kTs3NotSent, m_strServerFileName + ".tsx",
                                              destFolder, doc.GetLastError()));
        return kTs3NotSent;
    }
    m_Progress.StepBy(CBuildProgress::kStepsPerFile);
    return 0;
}

void CProjectBuilder::StampLastUpload(const CUploadLocation* location)
{
    if (!location || !m_pProjectBuildData)
        return;
    // Taken at the moment of the upload, so a stamp that waits for the end of the build still
    // carries the upload's own time.
    const auto now = static_cast<uint32_t>(std::chrono::system_clock::to_time_t(Clock().Now()));
    // The project is only read while a build runs: its stamps wait for the build's end.
    if (m_pCopy) {
        m_aPendingStamps.emplace_back(location->m_strID, now);
        return;
    }
    StampProject(location->m_strID, now);
}

void CProjectBuilder::StampProject(const std::string& locationId, uint32_t time)
{
    // m_pProjectBuildData is not tested here; both callers do that first. Locations are matched by
    // ID because the build may work on copies of these records. Entries sharing an ID all get the
    // time, an ID not in the list changes nothing, and of two stamps for one ID the one applied
    // last stays.
    for (const auto& candidate : m_pProjectBuildData->m_aUploadLocations) {
        if (candidate && candidate->m_strID == locationId)
            candidate->m_nLastUploadDate = time;
    }
}
