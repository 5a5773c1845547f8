#include "build/unattended_build.h"

#include "build/app_command_line.h"
#include "build/build_log_notifier.h"
#include "build/unattended_builder.h"

#include <cstdio>

namespace {

// The project document and the build main sequence are not part of this program yet: a build
// mode run says so and fails, rather than reporting a build that never happened.
int32_t ReportBuildUnavailable(CProjectBuilder& builder, const CAppCommandLine& commandLine)
{
    const std::string project =
        commandLine.m_bProjectGiven ? "\"" + commandLine.m_strProjectPath + "\"" : "a new project";
    const std::string text = "Cannot build " + project +
                             ": this version of Ravolin cannot open projects or run the build "
                             "steps yet.";
    builder.AddError(CProjectBuilder::kNoBuildSettings, text);
    // Without "/STDOUT" the failure would be seen at most in a log file.
    if (!commandLine.m_bConsoleOutput)
        std::fprintf(stderr, "Error %d: %s\n", CProjectBuilder::kNoBuildSettings, text.c_str());
    return CProjectBuilder::kNoBuildSettings;
}

} // namespace

int32_t RunUnattendedBuild(const CAppCommandLine& commandLine)
{
    CUnattendedBuilder builder;
    builder.m_bConsoleOutput = commandLine.m_bConsoleOutput;
    builder.m_bLogToFile = !commandLine.m_strLogFile.empty();
    builder.m_strLogFile = commandLine.m_strLogFile;
    builder.SetUnattendedConstantsFile(commandLine.m_strConstantsFile);
    CBuildLogNotifier notifier(builder);
    return ReportBuildUnavailable(builder, commandLine);
}

int ExitStatusOfBuild(int32_t result)
{
    if (result == 0)
        return 0;
    int low = result & 0xFF;
    return low != 0 ? low : 255;
}
