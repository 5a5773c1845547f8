// ravolin: reads the command line before any GUI toolkit could start; a build-mode run never
// starts one, so it works on machines without a display.
#include "builder/app_command_line.h"
#include "builder/unattended_build.h"
#include "screens/screen_model_kinds.h"

#include <cstdio>

namespace {

void PrintUsage()
{
    std::printf("Usage: ravolin [/BUILD [/STDOUT] [/LOG:file] [/CONST:file]] [project.rv2]\n");
}

} // namespace

int main(int argc, char** argv)
{
    CAppCommandLine commandLine = CAppCommandLine::FromMain(argc, argv);
    commandLine.Parse();
    // Start-up ends here, without a window and without touching the profile.
    if (commandLine.m_bRegistryInit)
        return 0;
    RegisterScreenModelKinds();
    if (commandLine.m_bBuildMode)
        return ExitStatusOfBuild(RunUnattendedBuild(commandLine));
    // The design environment's windows are not part of this program yet.
    std::printf("Ravolin %s\n", RV_VERSION);
    PrintUsage();
    return 0;
}
