// Two windows of the program keep one recent-file list: each change is merged into the list the
// profile holds, so neither loses the other's entries.
#include "foundation/app_context.h"
#include "shell/recent_file_list.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override { m_context.SetSettingsFolder(m_scratch.PathOf("settings")); }

    CScratchFolder m_scratch;
    CAppContext m_context;
    ScopedService<CAppContext> m_scope{m_context};
};

TEST_F(RecentFileListTest, ChangesMergeWithWhatAnotherWindowStored)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(CRecentFileList::Add("/p/a.rv2"), List{"/p/a.rv2"});
    // Another window adds its project; this one, opened before, adds another.
    EXPECT_EQ(CRecentFileList::Add("/p/b.rv2"), (List{"/p/b.rv2", "/p/a.rv2"}));
    EXPECT_EQ(CRecentFileList::Add("/p/c.rv2"), (List{"/p/c.rv2", "/p/b.rv2", "/p/a.rv2"}));
    EXPECT_EQ(CRecentFileList::Add("/p/a.rv2"), (List{"/p/a.rv2", "/p/c.rv2", "/p/b.rv2"}));
    EXPECT_EQ(CRecentFileList::Remove("/p/c.rv2"), (List{"/p/a.rv2", "/p/b.rv2"}));
    EXPECT_EQ(CRecentFileList::Load(), (List{"/p/a.rv2", "/p/b.rv2"}));
    EXPECT_EQ(m_context.GetProfileString("Recent File List", "File3", "none"), "");
    for (int i = 0; i < 12; ++i)
        CRecentFileList::Add("/q/" + std::to_string(i) + ".rv2");
    const List files = CRecentFileList::Load();
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front(), "/q/11.rv2");
    EXPECT_EQ(files.back(), "/q/2.rv2");
}

// Two programs adding at the same time: every entry is kept.
TEST_F(RecentFileListTest, TwoProgramsAddingAtOnceLoseNothing)
{
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    const std::string own = other == 0 ? "child" : "parent";
    for (int i = 0; i < 4; ++i)
        CRecentFileList::Add("/" + own + "/" + std::to_string(i) + ".rv2");
    if (other == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    const std::vector<std::string> files = CRecentFileList::Load();
    EXPECT_EQ(files.size(), 8u);
    for (const char* who : {"child", "parent"})
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(std::find(files.begin(), files.end(), "/" + std::string(who) + "/" + std::to_string(i) + ".rv2"),
                      files.end());
}

} // namespace
