#include "foundation/data_sync_ahead.h"

#include "foundation/unique_fd.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// Requests come while the file grows and while a sync runs; the file ends whole and Finish
// reports the syncs good.
TEST(DataSyncAhead, SyncsAFileWhileItIsWritten)
{
    const CScratchFolder scratch("sync_ahead");
    const std::string path = scratch.PathOf("grown.bin");
    std::string written;
    {
        CUniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        ASSERT_GE(fd.Get(), 0);
        CDataSyncAhead ahead(fd.Get());
        for (int i = 0; i < 200; ++i) {
            const std::string block(4096 + i, static_cast<char>('a' + i % 26));
            ASSERT_TRUE(WriteAll(fd.Get(), block));
            written += block;
            ahead.Request();
        }
        EXPECT_TRUE(ahead.Finish());
        EXPECT_EQ(errno, 0);
        ahead.Request(); // after Finish: nothing starts, nothing waits
    }
    EXPECT_EQ(scratch.Read("grown.bin"), written);
}

// The kernel tells a write-back error to one sync only: one the background sync met must fail
// Finish, or the writer's own fsync would pass a file that did not reach the disk. A pipe cannot
// be synced at all; nothing is synced unless asked for.
TEST(DataSyncAhead, FinishFailsWithTheErrorOfABackgroundSync)
{
    struct Case {
        int requests;
        bool bFinished;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{50, false}}) {
        SCOPED_TRACE(c.requests);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        CUniqueFd readEnd(ends[0]);
        CUniqueFd writeEnd(ends[1]);
        CDataSyncAhead ahead(writeEnd.Get());
        for (int i = 0; i < c.requests; ++i)
            ahead.Request();
        EXPECT_EQ(ahead.Finish(), c.bFinished);
        EXPECT_EQ(errno, c.bFinished ? 0 : EINVAL);
    }
}
