/*
 * Checks that the pre-build step does nothing without a program and otherwise passes the arguments
 * on without a shell, judged by the files that touch leaves behind.
 */
#include "builder/pre_build_program.h"
#include "project/rv_build_data.h"
#include "recording_builder.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PreBuildProgramTest = TempTree;

TEST_F(PreBuildProgramTest, WithoutAProgramNothingRuns)
{
    CRecordingBuilder builder;
    CRVBuildData build;
    // Arguments without a program must not start anything or log a line.
    build.m_strPreBuildCmdLine = P("never");
    EXPECT_FALSE(RunPreBuildProgram(builder, build));
    EXPECT_TRUE(builder.m_aLines.empty());
}

TEST_F(PreBuildProgramTest, TheProgramGetsItsArgumentsWithoutAShell)
{
    CRecordingBuilder builder;
    CRVBuildData build;
    build.m_strPreBuildProg = "touch";
    // A shell would split the quoted name, run the substitution and start a second command.
    build.m_strPreBuildCmdLine = "\"" + P("a b") + "\" " + P("$(touch_x);touch_y");
    // Waiting for touch ensures that its files exist before they are looked for.
    build.m_bPreBuildWait = 1;

    EXPECT_TRUE(RunPreBuildProgram(builder, build));

    EXPECT_TRUE(Exists("a b"));
    EXPECT_TRUE(Exists("$(touch_x);touch_y"));
    // A third entry would mean that an argument was split or run.
    EXPECT_EQ(CountEntries(""), 2u);
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Running pre-build program: touch"});
}
