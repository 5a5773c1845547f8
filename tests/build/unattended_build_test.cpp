#include "build/app_command_line.h"
#include "build/unattended_build.h"
#include "headless_build_fixture.h"

#include <gtest/gtest.h>

TEST(UnattendedBuild, ExitStatusNeverReadsAFailureAsSuccess)
{
    const struct {
        int32_t result;
        int status;
    } cases[] = {{0, 0}, {1000, 232}, {1010, 242}, {1024, 255}, {2048, 255}, {4001, 161}, {200, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(ExitStatusOfBuild(c.result), c.status) << c.result;
}

class UnattendedBuildTest : public HeadlessBuildTest {
protected:
    int32_t Build(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments = {"/BUILD", ProjectPath(), "/LOG:" + P("b.log")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        CAppCommandLine commandLine(arguments);
        commandLine.Parse();
        return RunUnattendedBuild(commandLine);
    }
};

TEST_F(UnattendedBuildTest, Smoke)
{
    MakeProject();
    EXPECT_EQ(Build(), 0);
    std::cout << Read("b.log");
}
