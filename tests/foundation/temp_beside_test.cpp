// Temporaries beside a target share one pattern; one left by a writer that died is removed by the
// next write in its folder, one still held by a running writer never is.
#include "foundation/atomic_file.h"
#include "foundation/file_copy_operation.h"
#include "foundation/temp_beside.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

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
        const int fd = held.Create(folder);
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
        const int fd = temp.Create(scratch.Path());
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = temp.GetPath();
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Temporaries(scratch.Path()).empty());
}

} // namespace
