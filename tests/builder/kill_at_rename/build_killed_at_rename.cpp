// rv_build_killed_at_rename <n> <arguments of ravolin /BUILD ...>: builds as "ravolin /BUILD"
// does, and kills itself just before its n-th rename of an output (counted from 1), so that a test
// sees what a build killed at that moment leaves behind.
#include "builder/app_command_line.h"
#include "builder/build_outputs.h"
#include "builder/unattended_build.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: rv_build_killed_at_rename <n> /BUILD <project> ...\n", stderr);
        return 2;
    }
    const int killAt = std::atoi(argv[1]);
    CBuildOutputs::SetBeforeRenameHook([killAt, renames = 0]() mutable {
        if (++renames == killAt)
            std::raise(SIGKILL);
    });
    // The program's own name stands before the build's arguments, as in main().
    argv[1] = argv[0];
    CAppCommandLine commandLine = CAppCommandLine::FromMain(argc - 1, argv + 1);
    commandLine.Parse();
    return ExitStatusOfBuild(RunUnattendedBuild(commandLine));
}
