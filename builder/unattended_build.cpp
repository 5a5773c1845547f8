#include "builder/unattended_build.h"

#include "builder/app_command_line.h"
#include "builder/build_log_notifier.h"
#include "builder/build_mode_host.h"
#include "builder/build_sequence.h"
#include "builder/unattended_builder.h"
#include "foundation/app_context.h"
#include "foundation/termination_signals.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

// A run that cannot start its build fails with the code of a build without settings; the
// builder writes every error to standard error too.
int32_t ReportCannotBuild(CProjectBuilder& builder, const std::string& text)
{
    builder.AddError(CProjectBuilder::kNoBuildSettings, text);
    return CProjectBuilder::kNoBuildSettings;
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
    if (!std::filesystem::is_regular_file(path, ec))
        return "Project file not found: " + path;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "Cannot read project file: " + path + " (" + std::strerror(errno) + ")";
    if (in.peek() == std::ifstream::traits_type::eof())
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
    std::string error;
    if (!commandLine.m_strLogFile.empty() &&
        !CUnattendedBuilder::CanAppendTo(commandLine.m_strLogFile, &error))
        return ReportCannotBuild(builder, "Cannot write the log file: " + error);
    builder.m_bConsoleOutput = commandLine.m_bConsoleOutput;
    builder.m_bLogToFile = !commandLine.m_strLogFile.empty();
    builder.m_strLogFile = commandLine.m_strLogFile;
    builder.SetUnattendedConstantsFile(commandLine.m_strConstantsFile);
    CBuildLogNotifier notifier(builder);
    CBuildModeHost host;
    if (!commandLine.m_bProjectGiven)
        return ReportCannotBuild(builder, "No project file is named on the command line.");

    CDesignDoc doc;
    if (!OpenProject(doc, builder, FullPath(commandLine.m_strProjectPath)))
        return CProjectBuilder::kNoBuildSettings;
    // Nothing is undone in a build without a window: the base snapshot, as large as the project's
    // binary form, is not kept through the build.
    doc.ClearUndo();
    CRVBuildData& buildData = doc.m_ProjectData.m_BuildData;
    builder.SetProjectBuildData(&buildData);
    builder.SetDocumentDiscardedAfterBuild(true);
    doc.m_nPublishWizardFlag = 1;
    int32_t result = builder.Build(doc, &buildData);
    doc.m_nPublishWizardFlag = 0;
    // A build stopped by a signal has ended its programs and removed its private folders; the
    // outputs are the previous build's.
    if (CTerminationSignals::IsRequested()) {
        builder.LogLine("Build aborted.");
        if (!builder.m_bConsoleOutput)
            std::fputs("Build aborted.\n", stderr);
        return CProjectBuilder::kCancelled;
    }
    if (result == 0 && !builder.GetLogError().empty()) {
        result = CBuildSequence::kOutputNotWritten;
        builder.AddError(result, "Cannot write the log file: " + builder.GetLogError());
    }
    return result;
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
        builder.AddError(CBuildSequence::kOutOfMemory,
                         "Out of memory while building " + commandLine.m_strProjectPath + ".");
        return CBuildSequence::kOutOfMemory;
    }
}

int ExitStatusOfBuild(int32_t result)
{
    if (result == 0)
        return 0;
    int low = result & 0xFF;
    return low != 0 ? low : 255;
}
