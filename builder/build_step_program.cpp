/*
 * Launches a step's program and carries the log's cancel state to the launcher through a flag.
 */
#include "builder/build_step_program.h"

#include "builder/build_log.h"
#include "foundation/process_launcher.h"

void RunBuildStepProgram(IBuildLog& log, const std::string& step, const std::string& program,
                         const std::string& arguments, bool wait)
{
    log.LogLine("Running " + step + " program: " + program);
    CProcessLauncher launcher;
    CancelFlag cancel{0};
    launcher.SetCancelFlag(&cancel);
    launcher.SetMessagePump([&log, &cancel] {
        // Messages are pumped before the test, so a cancel they bring sets the flag in this same
        // call.
        log.PumpMessages();
        if (log.IsCancelled())
            cancel.store(1);
    });
    launcher.Launch(program, arguments, {}, wait, CProcessLauncher::kShowNormal, nullptr);
}
