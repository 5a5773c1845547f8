#include "builder/pre_build_program.h"

#include "builder/project_builder.h"
#include "foundation/process_launcher.h"
#include "project/rv_build_data.h"

bool RunPreBuildProgram(CProjectBuilder& builder, const CRVBuildData& buildData)
{
    if (buildData.m_strPreBuildProg.empty())
        return false;
    builder.LogLine("Running pre-build program: " + buildData.m_strPreBuildProg);
    CProcessLauncher launcher;
    launcher.SetMessagePump([&builder] { builder.PumpMessages(); });
    launcher.Launch(buildData.m_strPreBuildProg, buildData.m_strPreBuildCmdLine, {},
                    buildData.m_bPreBuildWait != 0, CProcessLauncher::kShowNormal, nullptr);
    return true;
}
