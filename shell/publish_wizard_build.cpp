/*
 * Runs the publish wizard on a scratch copy of the build settings, then settles what the document
 * keeps. The update servers and build settings are first written into one byte string, which fills
 * the working copy and can later put the document back. The wizard's result picks one of three
 * endings: built, cancelled or failed. The built and failed endings then compare settings to
 * decide whether the document counts as modified.
 */
#include "shell/publish_wizard_build.h"

#include "foundation/archive.h"
#include "foundation/build_run_flag.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ServerList = std::vector<std::unique_ptr<CServerFileLocation>>;
using UploadList = std::vector<std::unique_ptr<CUploadLocation>>;

// Servers are written before build settings, and ReadSnapshot must read them in that same order,
// because the bytes form one continuous stream.
std::string SnapshotOf(ServerList& servers, CRVBuildData& build)
{
    std::string bytes;
    CArchive ar(bytes);
    ar.WriteObjectList(servers);
    build.Serialize(ar);
    return bytes;
}

// Reads the snapshot's update servers into servers and its build settings into build.
void ReadSnapshot(const std::string& bytes, ServerList& servers, CRVBuildData& build)
{
    CArchive ar(bytes);
    servers.clear();
    ar.ReadObjectList(servers);
    build.Serialize(ar);
}

void TakeOutputFields(CRVBuildData& target, const CRVBuildData& copy)
{
    target.m_strCliFolder = copy.m_strCliFolder;
    target.m_strCliFilename = copy.m_strCliFilename;
    target.m_bCompressExecutable = copy.m_bCompressExecutable;
    target.m_strSvrShortName = copy.m_strSvrShortName;
}

} // namespace

int32_t CPublishWizardBuild::Run(CDesignDoc& doc, CBuildRunFlag& running,
                                 const std::function<int32_t(CRVBuildData& workingCopy)>& wizard)
{
    doc.TakeDeferredCheckpoint();
    ServerList& servers = doc.ClientData().m_aServerFileLocations;
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    const std::string snapshot = SnapshotOf(servers, build);

    CRVBuildData copy;
    copy.ResetDefaults();
    // Only takes up the servers that come first in the stream; the wizard is handed the settings
    // alone.
    ServerList scratch;
    ReadSnapshot(snapshot, scratch, copy);

    running.SetRunning(true);
    const int32_t result = wizard(copy);

    if (result == 0) {
        // The settings as they were before the wizard, so a change made to the document's own
        // settings meanwhile also counts.
        CRVBuildData before;
        before.ResetDefaults();
        ReadSnapshot(snapshot, scratch, before);
        TakeOutputFields(build, copy);
        // The build marked its copy as built; the document keeps that, as its stamps.
        const bool firstBuild = build.m_bBuiltBefore != copy.m_bBuiltBefore;
        build.m_bBuiltBefore = copy.m_bBuiltBefore;
        if (build != before || firstBuild)
            doc.SetModifiedFlag(true);
    } else if (result == kCancelled) {
        build.ResetDefaults();
        ReadSnapshot(snapshot, servers, build);
    } else {
        // The restore below replaces all of build, so its present upload locations are set aside
        // as bytes and read back afterwards.
        std::string uploads;
        {
            CArchive ar(uploads);
            ar.WriteObjectList(build.m_aUploadLocations);
        }
        build.ResetDefaults();
        ReadSnapshot(snapshot, servers, build);
        CArchive ar{std::string_view(uploads)};
        build.m_aUploadLocations.clear();
        ar.ReadObjectList(build.m_aUploadLocations);
        TakeOutputFields(build, copy);
        if (copy != build)
            doc.SetModifiedFlag(true);
    }
    running.SetRunning(false);
    return result;
}
