// ravolin: reads the command line before any GUI toolkit could start; a build-mode run never
// starts one, so it works on machines without a display. Every other run opens the design
// environment: its main frame, with the named project or a new one.
#include "app/gui_session.h"
#include "builder/app_command_line.h"
#include "builder/unattended_build.h"
#include "foundation/display_presence.h"
#include "foundation/termination_signals.h"

#include <cstdio>

namespace {

constexpr int kUsageExitStatus = 2;

} // namespace

int main(int argc, char** argv)
{
    CAppCommandLine commandLine = CAppCommandLine::FromMain(argc, argv);
    commandLine.Parse();
    const std::string usage = CAppCommandLine::GetUsageText();
    switch (commandLine.GetAction(true)) {
    case CAppCommandLine::EAction::UsageError:
        std::fprintf(stderr, "ravolin: %s\n%s", commandLine.GetUsageError().c_str(), usage.c_str());
        return kUsageExitStatus;
    case CAppCommandLine::EAction::Help:
        std::fputs(usage.c_str(), stdout);
        return 0;
    case CAppCommandLine::EAction::Version:
        std::puts("Ravolin " RV_VERSION);
        return 0;
    case CAppCommandLine::EAction::RegistryInit:
        // Start-up ends here, without a window and without touching the profile.
        return 0;
    case CAppCommandLine::EAction::Build:
        CTerminationSignals::Install();
        return ExitStatusOfBuild(RunUnattendedBuild(commandLine));
    case CAppCommandLine::EAction::Gui:
        break;
    }
    if (!HasDisplay()) {
        std::fputs("Ravolin's design environment needs a display (DISPLAY is not set).\n"
                   "To build a project without one: ravolin /BUILD project.rv2 /STDOUT\n",
                   stderr);
        return 1;
    }
    return RunGuiSession(commandLine, argc, argv);
}
