/*
 * Starts the program named in the build settings through RunBuildStepProgram, and tells the caller
 * only whether one was named.
 */
#include "builder/pre_build_program.h"

#include "builder/build_step_program.h"
#include "project/rv_build_data.h"

bool RunPreBuildProgram(IBuildLog& log, const CRVBuildData& buildData)
{
    if (buildData.m_strPreBuildProg.empty())
        return false;
    RunBuildStepProgram(log, "pre-build", buildData.m_strPreBuildProg, buildData.m_strPreBuildCmdLine,
                        buildData.m_bPreBuildWait != 0);
    return true;
}
