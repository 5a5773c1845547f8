/*
 * Starts the program set to run after the build, through the shared step runner; an empty path
 * means none is set.
 */
#include "builder/post_build_program.h"

#include "builder/build_step_program.h"
#include "project/rv_build_data.h"

void RunPostBuildProgram(IBuildLog& log, const CRVBuildData& buildData)
{
    if (buildData.m_strPostBuildProg.empty())
        return;
    RunBuildStepProgram(log, "post-build", buildData.m_strPostBuildProg,
                        buildData.m_strPostBuildCmdLine, buildData.m_bPostBuildWait != 0);
}
