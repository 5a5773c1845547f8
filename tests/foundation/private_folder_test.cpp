// Private folders of one process: made, locked, removed; and the leftovers of killed owners
// removed while the folders of live owners and every other file stay.
#include "foundation/private_folder.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

class PrivateFolderTest : public TempTree {};

// Two folders with the same prefix in the same parent must get different names, and both must
// vanish with their objects.
TEST_F(PrivateFolderTest, IsMadeUniqueAndRemovedWithItsContent)
{
    fs::path first;
    {
        CPrivateFolder a;
        CPrivateFolder b;
        ASSERT_TRUE(a.Create(m_root, "rvbuild-"));
        ASSERT_TRUE(b.Create(m_root, "rvbuild-"));
        EXPECT_NE(a.GetPath(), b.GetPath());
        // Eight characters of prefix and six that vary.
        EXPECT_EQ(a.GetPath().filename().string().size(), 14u);
        // Content in a subfolder shows that removal goes all the way down.
        Write(fs::relative(a.GetPath(), m_root).string() + "/sub/file", "x");
        first = a.GetPath();
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::is_empty(m_root));

    CPrivateFolder missing;
    std::string error;
    EXPECT_FALSE(missing.Create(m_root / "no such folder", "rvbuild-", &error));
    // The message has to name both the path and the system's reason.
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(PrivateFolderTest, RemoveAbandonedTakesOnlyUnlockedFoldersOfThePattern)
{
    CPrivateFolder live;
    ASSERT_TRUE(live.Create(m_root, "rvbuild-"));
    // A folder whose owner was killed: made by a child process that then died holding its lock.
    pid_t child = ::fork();
    // SIGKILL runs no destructor, so the folder stays while the kernel drops the lock. Reaching
    // _exit means that Create failed.
    if (child == 0) {
        CPrivateFolder owned;
        if (owned.Create(m_root, "rvbuild-"))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by signal proves that the child had made its folder.
    ASSERT_TRUE(WIFSIGNALED(status));
    Write("rvbuild-abcdef/inner", "left by a killed build");
    Write("rvbuild-file12", "a file of the pattern, not a folder");
    Write("rvbuild-toolong/inner", "another name");
    Write("other-abcdef/inner", "another name");
    Write("QMIMG1.bmp", "somebody else's");

    CPrivateFolder::RemoveAbandoned(m_root, "rvbuild-");

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_root))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // The killed child's folder and "rvbuild-abcdef" are gone. "toolong" has seven characters
    // after the prefix, not six, so it stays.
    const std::vector<std::string> expected = {"QMIMG1.bmp", "other-abcdef",
                                               live.GetPath().filename().string(),
                                               "rvbuild-file12", "rvbuild-toolong"};
    // The live folder's name varies, and directory order is unspecified, so both lists are sorted.
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(left, sorted);
}
