#include "builder/unattended_build.h"

#include "builder/app_command_line.h"
#include "builder/build_log_notifier.h"
#include "builder/build_mode_host.h"
#include "builder/build_sequence.h"
#include "builder/unattended_builder.h"
#include "foundation/app_context.h"
#include "foundation/build_run_flag.h"
#include "foundation/regular_file.h"
#include "foundation/termination_signals.h"
#include "foundation/unique_fd.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace {

// The error that ends a run, then the result line every failed build ends with.
int32_t EndWithError(CProjectBuilder& builder, int32_t code, const std::string& text)
{
    builder.AddError(code, text);
    CBuildSequence::LogResultLine(builder, false, builder.GetErrorCount(), builder.GetWarningCount());
    return code;
}

// A run that cannot start its build fails with the code of a build without settings.
int32_t ReportCannotBuild(CProjectBuilder& builder, const std::string& text)
{
    return EndWithError(builder, CProjectBuilder::kNoBuildSettings, text);
}

// A build whose console or log did not take every line has failed: nobody can read what it did.
int32_t CheckOutputsWritten(CUnattendedBuilder& builder, int32_t result)
{
    const std::pair<const char*, std::string> outputs[] = {
        {"the console output", builder.GetConsoleError()}, {"the log file", builder.GetLogError()}};
    bool failed = false;
    for (const auto& [what, error] : outputs) {
        if (error.empty())
            continue;
        builder.AddError(CBuildSequence::kOutputNotWritten, std::string("Cannot write ") + what + ": " + error);
        failed = true;
    }
    if (!failed)
        return result;
    CBuildSequence::LogResultLine(builder, false, builder.GetErrorCount(), builder.GetWarningCount());
    return result ? result : CBuildSequence::kOutputNotWritten;
}

// The project file as a full path, so that the folder of the project (and every build path made
// from it) does not depend on the folder the program was started in.
std::string FullPath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Why the project file cannot be built from before it is opened; empty when it can be read. A
// missing, unreadable or empty file must not become a new project: that would build something
// nobody asked for.
std::string ProjectFileProblem(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return "Project file not found: " + path;
    // A FIFO or a device is never read: the open would wait for a writer.
    if (!std::filesystem::is_regular_file(status))
        return "Project file is not a regular file: " + path;
    std::string reason;
    const CUniqueFd file(OpenRegularFile(path, &reason));
    if (file.Get() < 0)
        return "Cannot read project file: " + path + " (" + reason + ")";
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && info.st_size == 0)
        return "Project file is empty: " + path;
    return "";
}

// Opens the project as the document.
bool OpenProject(CDesignDoc& doc, CProjectBuilder& builder, const std::string& path)
{
    const std::string problem = ProjectFileProblem(path);
    if (!problem.empty()) {
        ReportCannotBuild(builder, problem);
        return false;
    }
    if (!doc.OnOpenDocument(path)) {
        ReportCannotBuild(builder, "Could not open project file: " + path);
        return false;
    }
    return true;
}

} // namespace

namespace {

// A build without a window makes no folder of the user's own; restored for whoever runs next.
class CHeadlessScope {
public:
    CHeadlessScope() : m_bWas(AppContext().IsHeadless()) { AppContext().SetHeadless(true); }
    ~CHeadlessScope() { AppContext().SetHeadless(m_bWas); }
    CHeadlessScope(const CHeadlessScope&) = delete;
    CHeadlessScope& operator=(const CHeadlessScope&) = delete;

private:
    bool m_bWas;
};

} // namespace

namespace {

// The build of the project the command line names, with the log it names.
int32_t BuildWith(CUnattendedBuilder& builder, const CAppCommandLine& commandLine)
{
    // Nothing is built when the log the caller asked for cannot be kept.
    builder.m_bConsoleOutput = commandLine.m_bConsoleOutput;
    std::string error;
    if (!commandLine.m_strLogFile.empty() &&
        !CUnattendedBuilder::CanAppendTo(commandLine.m_strLogFile, &error))
        return ReportCannotBuild(builder, "Cannot write the log file: " + error);
    builder.m_bLogToFile = !commandLine.m_strLogFile.empty();
    builder.m_strLogFile = commandLine.m_strLogFile;
    builder.SetUnattendedConstantsFile(commandLine.m_strConstantsFile);
    CBuildLogNotifier notifier(builder);
    CBuildModeHost host;
    if (!commandLine.m_bProjectGiven)
        return ReportCannotBuild(builder, "No project file is named on the command line.");

    CDesignEnvironment environment;
    CBuildRunFlag buildRun;
    CDesignDoc doc(environment);
    doc.SetBuildRunningAsker(buildRun.Asker());
    builder.SetBuildDocument(&doc);
    if (!OpenProject(doc, builder, FullPath(commandLine.m_strProjectPath)))
        return CProjectBuilder::kNoBuildSettings;
    // Nothing is undone in a build without a window: the base snapshot, as large as the project's
    // binary form, is not kept through the build.
    doc.ClearUndo();
    CRVBuildData& buildData = doc.ProjectData().m_BuildData;
    builder.SetProjectBuildData(&buildData);
    builder.SetDocumentDiscardedAfterBuild(true);
    buildRun.SetRunning(true);
    int32_t result = builder.Build(doc, &buildData);
    buildRun.SetRunning(false);
    // A build stopped by a signal has ended its programs and removed its private folders; the
    // outputs are the previous build's.
    if (CTerminationSignals::IsRequested()) {
        builder.LogLine("Build aborted.");
        if (!builder.m_bConsoleOutput)
            std::fputs("Build aborted.\n", stderr);
        return CProjectBuilder::kCancelled;
    }
    return CheckOutputsWritten(builder, result);
}

} // namespace

int32_t RunUnattendedBuild(const CAppCommandLine& commandLine)
{
    CHeadlessScope headless;
    RegisterScreenModelKinds();
    CUnattendedBuilder builder;
    try {
        return BuildWith(builder, commandLine);
    } catch (const std::bad_alloc&) {
        // The document is gone by now, and with it most of what the build held.
        return EndWithError(builder, CBuildSequence::kOutOfMemory,
                            "Out of memory while building " + commandLine.m_strProjectPath + ".");
    }
}

int ExitStatusOfBuild(int32_t result)
{
    if (result == 0)
        return 0;
    int low = result & 0xFF;
    return low != 0 ? low : 255;
}
