// ravolin: reads the command line before any GUI toolkit could start; a build-mode run never
// starts one, so it works on machines without a display. Every other run opens the design
// environment: its main frame, with the named project or a new one.
#include "builder/app_command_line.h"
#include "builder/unattended_build.h"
#include "screens/screen_model_kinds.h"
#include "shell/ui/design_app.h"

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
    return RunDesignEnvironment(commandLine, argc, argv);
}
