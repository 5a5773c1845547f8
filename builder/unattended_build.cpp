#include "builder/unattended_build.h"

#include "builder/app_command_line.h"
#include "builder/build_log_notifier.h"
#include "builder/build_mode_host.h"
#include "builder/unattended_builder.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// A run that cannot start its build fails with the code of a build without settings. Without
// "/STDOUT" the failure would be seen at most in a log file, so it also goes to standard error.
int32_t ReportCannotBuild(CProjectBuilder& builder, const CAppCommandLine& commandLine,
                          const std::string& text)
{
    builder.AddError(CProjectBuilder::kNoBuildSettings, text);
    if (!commandLine.m_bConsoleOutput)
        std::fprintf(stderr, "Error %d: %s\n", CProjectBuilder::kNoBuildSettings, text.c_str());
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

// Opens the project as the document. A missing file must not become a new, empty project: that
// would build something nobody asked for.
bool OpenProject(CDesignDoc& doc, CProjectBuilder& builder, const CAppCommandLine& commandLine,
                 const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ReportCannotBuild(builder, commandLine, "Project file not found: " + path);
        return false;
    }
    if (!doc.OnOpenDocument(path)) {
        ReportCannotBuild(builder, commandLine, "Could not open project file: " + path);
        return false;
    }
    return true;
}

} // namespace

int32_t RunUnattendedBuild(const CAppCommandLine& commandLine)
{
    RegisterScreenModelKinds();
    CUnattendedBuilder builder;
    builder.m_bConsoleOutput = commandLine.m_bConsoleOutput;
    builder.m_bLogToFile = !commandLine.m_strLogFile.empty();
    builder.m_strLogFile = commandLine.m_strLogFile;
    builder.SetUnattendedConstantsFile(commandLine.m_strConstantsFile);
    CBuildLogNotifier notifier(builder);
    CBuildModeHost host;
    if (!commandLine.m_bProjectGiven)
        return ReportCannotBuild(builder, commandLine,
                                 "No project file is named on the command line.");

    CDesignDoc doc;
    if (!OpenProject(doc, builder, commandLine, FullPath(commandLine.m_strProjectPath)))
        return CProjectBuilder::kNoBuildSettings;
    CRVBuildData& buildData = doc.m_ProjectData.m_BuildData;
    builder.SetProjectBuildData(&buildData);
    doc.m_nPublishWizardFlag = 1;
    const int32_t result = builder.Build(&buildData);
    doc.m_nPublishWizardFlag = 0;
    return result;
}

int ExitStatusOfBuild(int32_t result)
{
    if (result == 0)
        return 0;
    int low = result & 0xFF;
    return low != 0 ? low : 255;
}
