// Temporaries beside a target share one pattern; one left by a writer that died is removed by the
// next write in its folder, one still held by a running writer never is. Those that earlier
// versions named after their target go with the next write of that target.
#include "foundation/atomic_file.h"
#include "foundation/file_copy_operation.h"
#include "foundation/temp_beside.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Temporaries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(CTempBeside::kPrefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TempBeside, EveryWriterRemovesStaleTemporariesButNotHeldOnes)
{
    CScratchFolder scratch;
    const std::string source = scratch.Write("source.bin", "source");
    const struct {
        const char* name;
        std::function<bool(const fs::path& folder)> write;
    } writers[] = {
        {"WriteFileAtomic", [](const fs::path& f) { return WriteFileAtomic(f / "t.rv2", "new"); }},
        {"CopyFileAtomic", [&](const fs::path& f) { return CopyFileAtomic(source, f / "t.rv2"); }},
        {"CFileCopyOperation",
         [&](const fs::path& f) {
             CFileCopyOperation job;
             job.m_strSource = source;
             job.m_strDestination = (f / "t.rv2").string();
             job.m_bOverwrite = true;
             return job.Run() == 0;
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const fs::path folder = scratch.Path() / writer.name;
        fs::create_directories(folder);
        // Left by a writer killed on the way: nothing holds it.
        scratch.Write(std::string(writer.name) + "/" + CTempBeside::kPrefix + "abc123", "stale");
        // Held by a writer that is still at work.
        CTempBeside held;
        const int fd = held.Create(folder / "other.rv2");
        ASSERT_GE(fd, 0);
        ::close(fd);

        ASSERT_TRUE(writer.write(folder));

        EXPECT_EQ(Temporaries(folder), std::vector<std::string>{fs::path(held.GetPath()).filename().string()});
    }
}

TEST(TempBeside, ATemporaryNotKeptIsRemoved)
{
    CScratchFolder scratch;
    std::string path;
    {
        CTempBeside temp;
        const int fd = temp.Create(scratch.Path() / "t.rv2");
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = temp.GetPath();
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Temporaries(scratch.Path()).empty());
}

TEST(TempBeside, EarlierTemporariesOfTheTargetGoWhenNothingHoldsThem)
{
    CScratchFolder scratch;
    // Killed saves of earlier versions: two of the target, one of another file.
    scratch.Write(".t.rv2.a1B2c3", "stale");
    scratch.Write(".t.rv2.ZQ81XK", "stale");
    scratch.Write(".other.rv2.k9Lm2P", "another target's");
    // Not of that form, or not provably ours.
    for (const char* name : {".t.rv2.backup", ".t.rv2.BACKUP", ".t.rv2.123456", ".t.rv2.a1B2c", ".t.rv2.a1B2c3d",
                             ".t.rv2.a1-2c3", "t.rv2.a1B2c3", ".T.rv2.a1B2c3"})
        scratch.Write(name, "the user's");
    // Held by a program that is writing it.
    const std::string held = scratch.Write(".t.rv2.Held01", "held");
    const int lockFd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomic(scratch.Path() / "t.rv2", "new"));
    ::close(lockFd);

    EXPECT_EQ(Names(scratch.Path()),
              (std::vector<std::string>{".T.rv2.a1B2c3", ".other.rv2.k9Lm2P", ".t.rv2.123456", ".t.rv2.BACKUP",
                                        ".t.rv2.Held01", ".t.rv2.a1-2c3", ".t.rv2.a1B2c", ".t.rv2.a1B2c3d",
                                        ".t.rv2.backup", "t.rv2", "t.rv2.a1B2c3"}));
    EXPECT_EQ(scratch.Read(".t.rv2.backup"), "the user's");
}

} // namespace
