#include "builder/pre_build_program.h"

#include "builder/build_log.h"
#include "foundation/process_launcher.h"
#include "project/rv_build_data.h"

bool RunPreBuildProgram(IBuildLog& log, const CRVBuildData& buildData)
{
    if (buildData.m_strPreBuildProg.empty())
        return false;
    log.LogLine("Running pre-build program: " + buildData.m_strPreBuildProg);
    CProcessLauncher launcher;
    // A build cancelled while it waits for the program ends the program and all it started.
    CancelFlag cancel{0};
    launcher.SetCancelFlag(&cancel);
    launcher.SetMessagePump([&log, &cancel] {
        log.PumpMessages();
        if (log.IsCancelled())
            cancel.store(1);
    });
    launcher.Launch(buildData.m_strPreBuildProg, buildData.m_strPreBuildCmdLine, {},
                    buildData.m_bPreBuildWait != 0, CProcessLauncher::kShowNormal, nullptr);
    return true;
}
