#include "build/app_command_line.h"
#include "build/unattended_build.h"
#include "foundation/notifier.h"
#include "tests/foundation/temp_tree.h"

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

using UnattendedBuildTest = TempTree;

// Until projects can be opened and built, a build-mode run must fail, and say so in its log.
TEST_F(UnattendedBuildTest, BuildModeFailsVisiblyInItsLog)
{
    CAppCommandLine commandLine({"/BUILD", "/LOG:" + P("logs/b.log"), "/home/x/p.rv2"});
    commandLine.Parse();
    std::filesystem::create_directories(P("logs"));
    INotifier* before = &Notifier();
    testing::internal::CaptureStderr();

    EXPECT_EQ(RunUnattendedBuild(commandLine), 1010);

    const std::string line = "Error 1010: Cannot build \"/home/x/p.rv2\": this version of Ravolin "
                             "cannot open projects or run the build steps yet.";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + "\n");
    EXPECT_EQ(Read("logs/b.log"), line + "\r\n");
    EXPECT_EQ(&Notifier(), before);
}
