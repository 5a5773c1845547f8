#include "builder/post_build_program.h"

#include "builder/build_log.h"
#include "foundation/process_launcher.h"
#include "project/rv_build_data.h"

void RunPostBuildProgram(IBuildLog& log, const CRVBuildData& buildData)
{
    if (buildData.m_strPostBuildProg.empty())
        return;
    log.LogLine("Running post-build program: " + buildData.m_strPostBuildProg);
    CProcessLauncher launcher;
    // A build cancelled while it waits for the program ends the program and all it started.
    CancelFlag cancel{0};
    launcher.SetCancelFlag(&cancel);
    launcher.SetMessagePump([&log, &cancel] {
        log.PumpMessages();
        if (log.IsCancelled())
            cancel.store(1);
    });
    launcher.Launch(buildData.m_strPostBuildProg, buildData.m_strPostBuildCmdLine, {},
                    buildData.m_bPostBuildWait != 0, CProcessLauncher::kShowNormal, nullptr);
}
