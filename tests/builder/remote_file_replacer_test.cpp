// Replacing a server file through a folder whose refusals a test chooses: at every step the name
// holds the old file or the new one, and a failure leaves the old one in place.
#include "builder/remote_file_replacer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A remote folder in memory that refuses what the test tells it to.
class CFakeFolder final : public IRemoteFolder {
public:
    bool ListNames(std::vector<std::string>& names) override
    {
        names.clear();
        for (const auto& file : files)
            names.push_back(file.first);
        return true;
    }
    bool FileSize(const std::string& name, uint64_t& size) override
    {
        auto found = files.find(name);
        size = found == files.end() ? 0 : found->second.size();
        return found != files.end();
    }
    bool RenameFile(const std::string& from, const std::string& to) override
    {
        ++renames;
        bool refused = refuseRenameOver && files.count(to) != 0;
        if (renames == failRename || refused || files.count(from) == 0) {
            m_strFailure = "550 refused " + from + " to " + to;
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        if (renames == truncateAtRename)
            files[to].resize(1);
        return true;
    }
    bool DeleteFile(const std::string& name) override { return files.erase(name) != 0; }
    std::string LastFailure() const override { return m_strFailure; }

    std::map<std::string, std::string> files;
    bool refuseRenameOver = true;
    int renames = 0;
    int failRename = 0;        // this rename (1, 2, ...) is refused
    int truncateAtRename = 0;  // the file renamed by this rename loses its bytes
    std::string m_strFailure;
};

TEST(RemoteFileReplacer, TheOldFileStaysUntilTheNewOneIsProven)
{
    const struct {
        const char* what;
        int failRename;
        int truncateAtRename;
        bool replaced;
        const char* failure;
    } cases[] = {
        // Renames: 1 the temporary over the old file (refused), 2 the old file aside, 3 the
        // temporary in, and when the check fails 4 the new file away, 5 the old one back.
        {"rename aside and in", 0, 0, true, ""},
        {"aside refused", 2, 0, false, "550 refused a.ts1.tmp-00000000 to a.ts1"},
        {"rename in refused: the old file goes back", 3, 0, false, "550 refused a.ts1.tmp-00000000 to a.ts1"},
        {"new file not as sent: the old file goes back", 0, 3, false,
         "The server holds a.ts1 with 1 bytes, not the 3 bytes sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeFolder folder;
        folder.files = {{"a.ts1", "old"}, {"a.ts1.tmp-00000000", "new"}};
        folder.failRename = c.failRename;
        folder.truncateAtRename = c.truncateAtRename;
        CRemoteFileReplacer replacer(folder);
        EXPECT_EQ(replacer.Replace("a.ts1.tmp-00000000", "a.ts1", 3), c.replaced);
        EXPECT_EQ(replacer.GetFailureText(), c.failure);
        // Nothing is left beside the server file, which is whole.
        ASSERT_EQ(folder.files.size(), 1u);
        EXPECT_EQ(folder.files.begin()->first, "a.ts1");
        EXPECT_EQ(folder.files.begin()->second, c.replaced ? "new" : "old");
    }
}

TEST(RemoteFileReplacer, ATemporaryOfTheWrongSizeIsNeverRenamed)
{
    CFakeFolder folder;
    folder.files = {{"a.ts2", "old"}, {"a.ts2.tmp-00000000", "ne"}};
    CRemoteFileReplacer replacer(folder);
    EXPECT_FALSE(replacer.Replace("a.ts2.tmp-00000000", "a.ts2", 3));
    EXPECT_EQ(replacer.GetFailureText(), "The server holds a.ts2 with 2 bytes, not the 3 bytes sent; nothing was replaced");
    EXPECT_EQ(folder.renames, 0);
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{"a.ts2", "old"}}));
}

TEST(RemoteFileReplacer, LeftoversOfAnInterruptedPublishAreMended)
{
    CFakeFolder folder;
    folder.files = {{"a.ts1.old-0000000a", "old ts1"}, {"a.ts2", "new ts2"}, {"a.ts2.old-0000000b", "old ts2"},
                    {"a.ts3.tmp-0000000c", "part"}, {"b.ts1.old-0000000d", "other product"}};
    std::vector<std::string> names;
    folder.ListNames(names);
    CRemoteFileReplacer replacer(folder);
    EXPECT_EQ(replacer.Recover(names, "a"),
              (std::vector<std::string>{"Put back a.ts1, left aside as a.ts1.old-0000000a by an interrupted publish",
                                        "Removed a.ts2.old-0000000b, left by an interrupted publish",
                                        "Removed a.ts3.tmp-0000000c, left by an interrupted publish"}));
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{"a.ts1", "old ts1"},
                                                                {"a.ts2", "new ts2"},
                                                                {"b.ts1.old-0000000d", "other product"}}));
}

} // namespace
