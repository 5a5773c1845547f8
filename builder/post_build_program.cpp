#include "builder/post_build_program.h"

#include "builder/project_builder.h"
#include "foundation/process_launcher.h"
#include "project/rv_build_data.h"

void RunPostBuildProgram(CProjectBuilder& builder, const CRVBuildData& buildData)
{
    if (buildData.m_strPostBuildProg.empty())
        return;
    builder.LogLine("Running post-build program: " + buildData.m_strPostBuildProg);
    CProcessLauncher launcher;
    launcher.SetMessagePump([&builder] { builder.PumpMessages(); });
    launcher.Launch(buildData.m_strPostBuildProg, buildData.m_strPostBuildCmdLine, {},
                    buildData.m_bPostBuildWait != 0, CProcessLauncher::kShowNormal, nullptr);
}
