#include "builder/build_sequence.h"

#include "builder/build_constants_step.h"
#include "builder/build_content.h"
#include "builder/build_copy.h"
#include "builder/build_log.h"
#include "builder/build_progress.h"
#include "builder/client_content_collector.h"
#include "builder/client_data_file_writer.h"
#include "builder/client_executable_steps.h"
#include "builder/plugin_collector.h"
#include "builder/post_build_program.h"
#include "builder/pre_build_checks.h"
#include "builder/pre_build_program.h"
#include "builder/publish_report.h"
#include "builder/screen_file_collector.h"
#include "builder/server_file_copies.h"
#include "builder/server_file_publisher.h"
#include "builder/server_file_writer.h"
#include "foundation/app_context.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/create_folder_tree.h"
#include "foundation/file_exists.h"
#include "foundation/file_version_info.h"
#include "foundation/mapped_file.h"
#include "foundation/secret_text.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>

namespace {

constexpr const char* kProductNameVar = "%ProductName%";

int32_t CountEnabledLocations(const CRVBuildData& buildData)
{
    int32_t count = 0;
    for (const auto& location : buildData.m_aUploadLocations)
        count += location && location->m_bUpload ? 1 : 0;
    return count;
}

// The hours of the day part, minutes and seconds of a duration, two digits each.
std::string FormatDuration(std::chrono::system_clock::duration elapsed)
{
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    const long long inDay = seconds < 0 ? 0 : seconds % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60,
                  inDay % 60);
    return text;
}

} // namespace

CBuildSequence::CBuildSequence(IBuildLog& log, IServerFilePublisher& publisher,
                               const SBuildSequenceSettings& settings, CDesignDoc& doc, CBuildCopy& copy,
                               CBuildContent& content)
    : m_log(log), m_publisher(publisher), m_settings(settings), m_doc(doc), m_copy(copy),
      m_buildData(copy.GetSettings()), m_content(content)
{
}

int32_t CBuildSequence::Run()
{
    try {
        RunSteps();
    } catch (const std::bad_alloc&) {
        // What the steps held is freed on the way here; what is left is enough to say so.
        m_nResult = kOutOfMemory;
        m_log.AddError(m_nResult, "Out of memory while building the project.");
        if (!m_bResultLogged)
            LogResultLine(m_log, false, m_log.GetErrorCount(), m_log.GetWarningCount());
    }
    m_Outputs.End();
    m_TempFolder.Remove();
    return m_nResult;
}

void CBuildSequence::RunSteps()
{
    Start();
    Prepare();
    MakePaths();
    if (m_nResult == 0 && CollectContent() && MakeClientExecutable() && WriteOutputFiles())
        PublishAndRunPostBuild();
    End();
}

void CBuildSequence::Start()
{
    m_log.GetProgress().Init(CountEnabledLocations(m_buildData), m_settings.m_pProgressControl);
    m_log.ClearCounts();
    MakeTemporaryFolder();

    m_startTime = Clock().Now();
    m_log.LogLine("Starting build...");
    m_log.LogLine(CPublishReport::FormatTime(m_startTime));
    const std::string& project = m_doc.GetPathName();
    m_log.LogLine("Project file: " +
                      (project.empty() ? "Unsaved Document" : DisplayPath(project)));
    m_log.LogLine("");
    if (m_TempFolder.IsCreated())
        return;
    m_nResult = kOutputNotWritten;
    m_log.AddError(m_nResult, "Failed to create the temporary folder of the build: " +
                                      m_strTempError);
}

// A folder of this build's own under the temporary-files folder: builds running at the same time
// never meet there, and nothing of anybody else's is deleted.
void CBuildSequence::MakeTemporaryFolder()
{
    const CPreferences& preferences = m_doc.Environment().Preferences();
    std::string folder = CBuildPaths::WithoutTrailingSeparators(preferences.m_strTempFilesFolder);
    if (!folder.empty() && !StoredFolderExists(folder))
        CreateFolderTree(folder);
    if (folder.empty() || !StoredFolderExists(folder))
        folder = GetTempFolder();
    const std::filesystem::path parent =
        ToNativePath(CBuildPaths::WithoutTrailingSeparators(folder));
    CPrivateFolder::RemoveAbandoned(parent, kTempFolderPrefix);
    m_strTempFilesFolder = ToStoredPath(parent);
    if (m_TempFolder.Create(parent, kTempFolderPrefix, &m_strTempError))
        m_strTempFolder = ToStoredPath(m_TempFolder.GetPath());
}

void CBuildSequence::Prepare()
{
    if (!Test())
        return;
    // The themes were applied to the document's screens when the build was copied.
    m_log.LogLine("Updating screen themes");
    Advance();
    if (!Test())
        return;
    m_log.LogLine("Creating build copy of data");
    if (!Test() || !MakeWorkingCopies())
        return;
    // A cancel seen here is only recorded; the build stops after the next progress step.
    Test();

    m_content.m_ClientData.m_strEncryptionKey = m_buildData.m_strEncKey;
    m_content.m_ClientData.m_strShortFileName = m_buildData.m_strSvrShortName;
    Advance();
    if (m_nResult != 0)
        return;
    CBuildConstantsStep constants(m_log, m_content);
    m_nResult =
        constants.ReadUnattendedConstants(m_buildData, m_settings.m_strUnattendedConstantsFile);
    Advance();
    // The constants are expanded even after a failed read: the stop comes after the expansion.
    CSessionVarList projectConstants;
    m_copy.BuildConstants(projectConstants);
    constants.ExpandBuildConstants(projectConstants, m_buildData);
    Advance();
    if (!Test())
        return;
    m_nResult = CPreBuildChecks(m_log, m_content, m_doc, &m_doc.Environment().ActionTemplates()).PreBuildChecks(&m_buildData);
    Advance();
}

// The working copies are read from the document's binary form, which goes through a file of the
// build's own: held in memory, it would lie beside the document's records while it is written.
// False when the build stops before they are read; a copy that cannot be read fails the build.
bool CBuildSequence::MakeWorkingCopies()
{
    const std::filesystem::path copy = m_TempFolder.GetPath() / kBuildCopyName;
    const std::string problem = WriteBuildCopy(copy);
    if (!problem.empty()) {
        m_nResult = kOutputNotWritten;
        m_log.AddError(m_nResult, "Cannot write the build copy of the project: " + problem);
        return false;
    }
    if (m_settings.m_bDocumentDiscarded)
        ReleaseDocumentScreens();
    const bool bRead = Test();
    if (bRead)
        ReadBuildCopy(copy);
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    return bRead;
}

// Why the document's binary form could not be written to path; empty once it is.
std::string CBuildSequence::WriteBuildCopy(const std::filesystem::path& path)
{
    CUniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0)
        return FileProblemText("create", path, std::strerror(errno));
    CArchive ar(CArchive::SFile{fd.Get()});
    // The document owns each of its records once.
    ar.SetEachObjectWrittenOnce();
    ar.SetEditorStateLeftOut();
    m_doc.Serialize(ar);
    if (!ar.Flush())
        return ar.GetError();
    return fd.Close() ? std::string() : FileProblemText("write", path, std::strerror(errno));
}

// The document's binary form: its version, sub-version and product name (skipped), then the
// records the steps work on.
void CBuildSequence::ReadBuildCopy(const std::filesystem::path& path)
{
    CMappedFile buildCopy;
    std::string error;
    if (!buildCopy.Open(path, &error)) {
        FailBuildCopy(error);
        return;
    }
    CArchive ar{buildCopy.GetBytes()};
    // The copy is read once: its pages go as the records come.
    ar.SetReleaseBytesRead();
    uint32_t version = 0;
    uint32_t subVersion = 0;
    std::string product;
    ar >> version >> subVersion >> product;
    m_content.m_ClientData.Serialize(ar);
    m_content.m_ServerData.Serialize(ar);
    m_content.m_aProjectLanguages.clear();
    ar.ReadObjectList(m_content.m_aProjectLanguages);
    m_content.m_SessionVars.Serialize(ar);
    m_content.m_IncludeList.Serialize(ar);
    if (!ar.IsOk())
        FailBuildCopy(ar.GetError());
}

// Building from a half-read copy would publish a broken client.
void CBuildSequence::FailBuildCopy(const std::string& error)
{
    m_nResult = IBuildLog::kNoBuildSettings;
    m_log.AddError(m_nResult, "The build copy of the project cannot be read: " + error);
}

// The steps work on the copies alone; a project that is closed after the build need not hold a
// second set of screens as large as the working one until then. Freed before the copies are read,
// the two sets are never in memory at once.
void CBuildSequence::ReleaseDocumentScreens()
{
    m_doc.ScreenLists().FreeEveryScreen();
}

void CBuildSequence::MakePaths()
{
    const std::string productName = m_doc.SessionVars().Expand(kProductNameVar);
    m_paths = CBuildPaths::Make(m_buildData, m_doc.GetProgramFolder(), m_strTempFolder,
                                productName);
    m_buildData.UpdateSignature();
    // The publish step names the server files at every location after the expanded prefix.
    m_strServerFileName = m_buildData.m_strSvrShortName;
}

bool CBuildSequence::CollectContent()
{
    m_content.m_strProjectFolder = m_doc.GetProjectFolder();
    if (RunPreBuildProgram(m_log, m_buildData))
        CBuildConstantsStep(m_log, m_content).ReadPreBuildConstants(m_doc.GetPathName());
    Advance();
    CClientContentCollector collector(m_log, m_content, m_doc);
    if (!StepDone(collector.CollectFonts()) ||
        !StepDone(collector.BuildImages(m_paths.m_strTempFolder)))
        return false;
    NameImagesAfterTheTemporaryFilesFolder();
    if (!StepDone(CScreenFileCollector(m_log, m_content).CollectScreenFiles()) ||
        !StepDone(collector.ProcessLanguages(m_paths.m_strTempFolder)))
        return false;
    m_nResult = collector.IncludeGlobalScripts();
    if (!Test())
        return false;
    if (!StepDone(collector.IncludeConstants()) ||
        !StepDone(
            CPluginCollector(m_log, m_content).IncludePlugins(m_doc.Environment().Plugins())))
        return false;
    m_log.LogLine("Collecting external files");
    return StepDone(CClientDataFileWriter(m_log, m_content).CollectExternalFiles());
}

// The client takes only the file name of a prepared image from the project data. The folder named
// with it stays the temporary-files folder, not the build's private one, so that the project data
// of an unchanged project is the same from build to build and its archive is not sent again.
void CBuildSequence::NameImagesAfterTheTemporaryFilesFolder()
{
    for (const auto& image : m_content.m_Images.GetImages()) {
        if (!image->GetPreparedPath().empty())
            image->SetPreparedPath(m_strTempFilesFolder + "\\" + image->GetPreparedFileName());
    }
}

bool CBuildSequence::MakeClientExecutable()
{
    m_log.LogLine("Copying runtime engine");
    CreateFolderTree(m_buildData.m_strCliFolder);
    std::string error;
    if (!BeginOutputs(error) || !CopyRuntime(error)) {
        m_nResult = kRuntimeCopyFailed;
        m_log.AddError(kRuntimeCopyFailed, std::string(kRuntimeErrorText) + ": " + error);
    }
    Advance();
    if (!Test())
        return false;
    // The version is the runtime's own, before anything is stamped into it.
    SetClientVersion();
    if (!Test())
        return false;

    const std::string& signature = m_buildData.GetSignature();
    // Stamping, compression and signing work on the new copy before it replaces the old file.
    const std::string executable = Staged(m_paths.m_strClientExecutable);
    m_content.m_ServerData.SetBuildDataSignature(signature);
    CClientExecutableSteps steps(
        m_log, m_doc.Environment().Preferences().m_bSupressResourceStampError != 0);
    if (m_settings.m_pSigningPassword)
        steps.SetSigningPassword(m_settings.m_pSigningPassword->Get());
    m_log.LogLine("Injecting Manifest");
    if (!StepDone(steps.WriteManifest(m_buildData.m_nUserPrivilegeLevel, executable,
                                      m_paths.m_strDataFolder)))
        return false;
    m_log.LogLine("Writing version information");
    m_buildData.m_ResourceStampData.SetPrivateBuild(signature);
    if (!StepDone(steps.StampResources(executable, m_buildData.m_ResourceStampData)))
        return false;
    if (m_buildData.m_bCompressExecutable) {
        m_log.LogLine("Compressing executable");
        const std::string upx = CClientExecutableSteps::FindUpx(m_paths.m_strDataFolder);
        if (!StepDone(steps.CompressWithUpx(executable, upx)))
            return false;
    }
    if (m_buildData.m_CodeSigningData.GetCodeSignSetups()) {
        m_log.LogLine("Code signing executable");
        return StepDone(steps.CodeSignClient(executable, m_buildData.m_CodeSigningData));
    }
    return true;
}

bool CBuildSequence::BeginOutputs(std::string& error)
{
    return m_Outputs.IsBegun() || m_Outputs.Begin(m_paths.m_strOutputFolder, &error);
}

// The runtime is a file the program ships, so its name is looked up without regard to case.
bool CBuildSequence::CopyRuntime(std::string& error)
{
    const std::filesystem::path source =
        ResolvePathNoCase(ToNativePath(m_doc.GetProgramFolder()), CRVBuildData::kClientRuntimePath);
    return CopyFileAtomic(source, ToNativePath(Staged(m_paths.m_strClientExecutable)), &error);
}

void CBuildSequence::SetClientVersion()
{
    std::string version = AppContext().GetProfileString("Preferences", "BuildEXEVersion", "");
    if (version.empty())
        version = CFileVersionInfo().GetFileVersion(
            ToNativePath(Staged(m_paths.m_strClientExecutable)));
    m_content.m_ServerData.m_strCurrentEXEVersion = version;
}

bool CBuildSequence::WriteOutputFiles()
{
    const std::string dataFile = Staged(m_paths.m_strClientDataFile);
    CClientDataFileWriter writer(m_log, m_content);
    if (!StepDone(writer.WriteClientDataFile(dataFile)))
        return false;
    // Unlike the copies, a ".ts1" that cannot be written stops the build: ".ts2", ".ts3" and the
    // publish step must not go on with an old or missing file.
    CServerFileWriter serverFile(m_log, m_content.m_ServerData,
                                 m_content.m_ClientData.m_strEncryptionKey);
    const std::string base = Staged(m_paths.m_strServerBase);
    if (!StepDone(serverFile.WriteServerFile(base + ".ts1")) ||
        !StepDone(CopyServerFileTs2(m_log, dataFile, base)) ||
        !StepDone(CopyServerFileTs3(m_log, Staged(m_paths.m_strClientExecutable), base)))
        return false;
    return CommitOutputs();
}

// The outputs replace the old ones only once every one of them is complete; publishing and the
// post-build program then work with the files in their places.
bool CBuildSequence::CommitOutputs()
{
    const std::string& base = m_paths.m_strServerBase;
    std::string error;
    if (m_Outputs.Commit({m_paths.m_strClientExecutable, m_paths.m_strClientDataFile, base + ".ts1",
                          base + ".ts2", base + ".ts3"},
                         &error))
        return true;
    m_nResult = kOutputNotWritten;
    m_log.AddError(m_nResult, "Failed to replace output file: " + error);
    return false;
}

void CBuildSequence::PublishAndRunPostBuild()
{
    m_nResult = m_publisher.PublishBuiltServerFiles(m_buildData, m_paths.m_strServerBase, m_strServerFileName);
    if (m_nResult != 0) {
        m_log.AddError(m_nResult, kPublishErrorText);
        return;
    }
    RunPostBuildProgram(m_log, m_buildData);
    Advance();
}

void CBuildSequence::End()
{
    CSessionVarList constants;
    m_copy.BuildConstants(constants);
    // Written before the result line, so that a report that cannot be written fails the build.
    WriteReport(constants);
    LogResultLine(m_log, m_nResult == 0, m_log.GetErrorCount(), m_log.GetWarningCount());
    m_bResultLogged = true;
    m_log.LogLine("");
    if (m_nResult == 0)
        LogSummary();
    m_log.GetProgress().Finish();
    if (m_nResult == 0)
        m_buildData.m_bBuiltBefore = 1;
}

void CBuildSequence::LogResultLine(IBuildLog& log, bool succeeded, int32_t errors, int32_t warnings)
{
    log.LogLine("");
    log.LogLine((succeeded ? "Build completed successfully" : "Build failed") + std::string(" - ") +
                std::to_string(errors) + " Error(s), " + std::to_string(warnings) + " Warning(s)");
}

void CBuildSequence::LogSummary()
{
    const std::string folder = DisplayPath(m_paths.m_strOutputFolder);
    const std::string& base = m_paths.m_strServerBase;
    m_log.LogSummaryLine("\r\nBuild Summary:");
    m_log.LogSummaryLine("Client output folder: " + folder);
    m_log.LogSummaryLine("Client files created:");
    m_log.LogFileSize(m_paths.m_strClientExecutable);
    m_log.LogFileSize(m_paths.m_strClientDataFile);
    m_log.LogSummaryLine("Server output folder: " + folder);
    m_log.LogSummaryLine("Server files created:");
    for (const char* extension : {".ts1", ".ts2", ".ts3"})
        m_log.LogFileSize(base + extension);
    m_log.LogSummaryLine("Total build time: " + FormatDuration(Clock().Now() - m_startTime));
}

// Without an output folder there is no report: it would land in the root folder.
void CBuildSequence::WriteReport(const CSessionVarList& constants)
{
    if (m_paths.m_strReportFile.empty())
        return;
    CPublishReport report(m_doc.GetProgramFolder(),
                          m_doc.Environment().Folders().m_strProgramVersion,
                          m_doc.SessionVars().Expand("Ravolin Publish Report - %ProductName%"));
    if (m_nResult == 0)
        report.AddSuccessPage(m_buildData, m_paths, m_doc.ClientData(), constants);
    else
        report.AddFailurePage(m_log.GetErrorText());
    CreateFolderTree(m_paths.m_strOutputFolder);
    std::string error;
    if (BeginOutputs(error) && report.Write(Staged(m_paths.m_strReportFile), &error) &&
        m_Outputs.Commit({m_paths.m_strReportFile}, &error))
        return;
    if (m_nResult == 0)
        m_nResult = kOutputNotWritten;
    m_log.AddError(kOutputNotWritten, "Failed to write the publish report: " + error);
}

bool CBuildSequence::Test()
{
    m_log.PumpMessages();
    if (m_log.IsCancelled() && m_nResult == 0) {
        m_nResult = IBuildLog::kCancelled;
        m_log.AddError(m_nResult, "Build cancelled by user");
    }
    return m_nResult == 0;
}

void CBuildSequence::Advance()
{
    m_log.GetProgress().StepIt();
}

bool CBuildSequence::StepDone(int32_t result)
{
    m_nResult = result;
    Advance();
    return Test();
}
