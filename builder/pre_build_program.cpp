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
    launcher.SetMessagePump([&log] { log.PumpMessages(); });
    launcher.Launch(buildData.m_strPreBuildProg, buildData.m_strPreBuildCmdLine, {},
                    buildData.m_bPreBuildWait != 0, CProcessLauncher::kShowNormal, nullptr);
    return true;
}
