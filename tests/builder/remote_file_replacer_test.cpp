// Replacing a server file through a folder whose refusals a test chooses: at every step the name
// holds the old file or the new one, and a failure leaves the old one in place.
#include "builder/remote_file_replacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// A remote folder in memory that refuses what the test tells it to.
class CFakeFolder final : public IRemoteFolder {
public:
    bool ListNames(std::vector<std::string>& names) override
    {
        if (++lists >= failListsFrom && failListsFrom != 0) {
            m_strFailure = "421 listing failed";
            return false;
        }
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
    // Where the test lets it: the file, under the name describedAs gives (else its own).
    bool DescribeFile(const std::string& name, std::string& heldName, uint64_t& size) override
    {
        auto found = files.find(name);
        if (!describes || found == files.end())
            return false;
        heldName = describedAs.empty() ? name : describedAs;
        size = found->second.size();
        return true;
    }
    bool RenameFile(const std::string& from, const std::string& to) override
    {
        ++renames;
        bool refused = (refuseRenameOver && files.count(to) != 0) || failRenames.count(renames) != 0 ||
                       refuseRenameTo.count(to) != 0;
        if (refused || files.count(from) == 0) {
            m_strFailure = "550 refused " + from + " to " + to;
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        if (renames == truncateAtRename)
            files[to].resize(1);
        // Done, but the reply never came.
        if (renames == loseReplyAtRename) {
            m_strFailure = "connection lost";
            return false;
        }
        return true;
    }
    bool DeleteFile(const std::string& name) override
    {
        deleted.push_back(name);
        return files.erase(name) != 0;
    }
    bool StoreSent(const std::string& name) override
    {
        if (refuseStores) {
            m_strFailure = "553 store refused";
            return false;
        }
        files[name] = truncateSentStores ? sent.substr(0, 1) : sent;
        return true;
    }
    bool StoreCopy(const std::string& from, const std::string& to) override
    {
        if (refuseStores || files.count(from) == 0) {
            m_strFailure = "553 store refused";
            return false;
        }
        files[to] = files[from];
        return true;
    }
    std::string LastFailure() const override { return m_strFailure; }

    std::map<std::string, std::string> files;
    std::string sent = "new";  // what StoreSent stores
    bool refuseRenameOver = true;
    std::set<int> failRenames;            // these renames (1, 2, ...) are refused
    std::set<std::string> refuseRenameTo; // renames onto these names are refused
    int renames = 0;
    int truncateAtRename = 0;   // the file renamed by this rename loses its bytes
    int loseReplyAtRename = 0;  // this rename is done but reported as failed
    int lists = 0;
    int failListsFrom = 0;      // this listing and every later one fails
    bool refuseStores = false;
    bool truncateSentStores = false;
    bool describes = false;   // single files are described (DescribeFile)
    std::string describedAs;  // the name a described file is given; empty: its own
    std::vector<std::string> deleted;
    std::string m_strFailure;
};

// The random digits of aside names as "########", so that texts and names compare.
std::string WithoutAsideDigits(std::string text)
{
    for (size_t at = text.find(".old-"); at != std::string::npos; at = text.find(".old-", at + 1))
        text.replace(at + 5, 8, "########");
    return text;
}

std::map<std::string, std::string> WithoutAsideDigits(const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::string> result;
    for (const auto& file : files)
        result[WithoutAsideDigits(file.first)] = file.second;
    return result;
}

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
        if (c.failRename != 0)
            folder.failRenames = {c.failRename};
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

// A server that describes single files proves a placed file without a listing; a description
// under another name than the one sent is no proof, and the listing decides.
TEST(RemoteFileReplacer, AFileDescribedAsSentNeedsNoListing)
{
    const struct {
        const char* what;
        const char* describedAs;
        int truncateAtRename;
        bool replaced;
        int lists;
        const char* failure;
    } cases[] = {
        {"described as sent", "", 0, true, 0, ""},
        {"described with another size", "", 1, false, 0, "The server holds a.ts1 with 1 bytes, not the 3 bytes sent"},
        {"described under another name: listed", "A.TS1", 0, true, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeFolder folder;
        folder.refuseRenameOver = false;
        folder.describes = true;
        folder.describedAs = c.describedAs;
        folder.truncateAtRename = c.truncateAtRename;
        folder.files = {{"a.ts1", "old"}, {"a.ts1.tmp-00000000", "new"}};
        CRemoteFileReplacer replacer(folder);
        EXPECT_EQ(replacer.Replace("a.ts1.tmp-00000000", "a.ts1", 3), c.replaced);
        EXPECT_EQ(replacer.GetFailureText(), c.failure);
        EXPECT_EQ(folder.lists, c.lists);
    }
}

// A rename's reply may be lost after the server did it, and a put-back may be refused: the name
// ends up holding the new file or the old one wherever a copy of either is left, and the failure
// names what the server holds where.
TEST(RemoteFileReplacer, TheNameIsNeverLeftMissingWhileACopyExists)
{
    using Files = std::map<std::string, std::string>;
    const std::string refused = "550 refused a.ts1.tmp-00000000 to a.ts1";
    const std::string putBackRefused = "; putting the old file back was refused too: 550 refused a.ts1.old-######## to a.ts1";
    const struct {
        const char* what;
        std::function<void(CFakeFolder&)> quirk;
        bool replaced;
        std::string failure;
        Files files;
    } cases[] = {
        // Renames: 1 the temporary over the old file, 2 the old file aside, 3 the temporary in,
        // 4 the old file back (or, after a failed proof, the new file away and 5 the old one back).
        {"reply lost after the rename over the old file",
         [](CFakeFolder& f) { f.refuseRenameOver = false; f.loseReplyAtRename = 1; }, true, "", {{"a.ts1", "new"}}},
        {"reply lost after the aside rename", [](CFakeFolder& f) { f.loseReplyAtRename = 2; }, true, "",
         {{"a.ts1", "new"}}},
        {"reply lost after the rename in", [](CFakeFolder& f) { f.loseReplyAtRename = 3; }, true, "",
         {{"a.ts1", "new"}}},
        {"reply lost after the put-back", [](CFakeFolder& f) { f.failRenames = {3}; f.loseReplyAtRename = 4; },
         false, refused, {{"a.ts1", "old"}}},
        {"put-back refused: the new bytes are stored under the name",
         [](CFakeFolder& f) { f.refuseRenameTo = {"a.ts1"}; }, false,
         refused + putBackRefused + "; the new file was stored under a.ts1 directly and checked", {{"a.ts1", "new"}}},
        {"put-back refused and the new bytes arrive cut: the old bytes go back",
         [](CFakeFolder& f) { f.refuseRenameTo = {"a.ts1"}; f.truncateSentStores = true; }, false,
         refused + putBackRefused + "; the old file's bytes were stored under a.ts1 again", {{"a.ts1", "old"}}},
        {"put-back and stores refused: both copies stay and are named",
         [](CFakeFolder& f) { f.refuseRenameTo = {"a.ts1"}; f.refuseStores = true; }, false,
         refused + putBackRefused + "; a.ts1 could not be filled again: it is missing or incomplete; the old file "
                                    "is kept as a.ts1.old-########; the new file is kept as a.ts1.tmp-00000000",
         {{"a.ts1.old-########", "old"}, {"a.ts1.tmp-00000000", "new"}}},
        {"reply lost after the aside rename and no listing after it: nothing is deleted",
         [](CFakeFolder& f) { f.loseReplyAtRename = 2; f.failListsFrom = 2; }, false,
         "connection lost; the folder could not be listed afterwards (421 listing failed), so nothing more was "
         "changed; the old file is under a.ts1 or a.ts1.old-########; the new file is under a.ts1.tmp-00000000 or "
         "a.ts1",
         {{"a.ts1.old-########", "old"}, {"a.ts1.tmp-00000000", "new"}}},
        {"new file not as sent and the put-back refused: the new bytes are stored again",
         [](CFakeFolder& f) { f.truncateAtRename = 3; f.failRenames = {5}; }, false,
         "The server holds a.ts1 with 1 bytes, not the 3 bytes sent" + putBackRefused +
             "; the new file was stored under a.ts1 directly and checked",
         {{"a.ts1", "new"}}},
        {"new file not as sent and not to be moved away: the new bytes are stored over it",
         [](CFakeFolder& f) { f.truncateAtRename = 3; f.failRenames = {4}; }, false,
         "The server holds a.ts1 with 1 bytes, not the 3 bytes sent; the new file was stored under a.ts1 directly "
         "and checked",
         {{"a.ts1", "new"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeFolder folder;
        folder.files = {{"a.ts1", "old"}, {"a.ts1.tmp-00000000", "new"}};
        c.quirk(folder);
        CRemoteFileReplacer replacer(folder);
        EXPECT_EQ(replacer.Replace("a.ts1.tmp-00000000", "a.ts1", 3), c.replaced);
        EXPECT_EQ(WithoutAsideDigits(replacer.GetFailureText()), c.failure);
        EXPECT_EQ(WithoutAsideDigits(folder.files), c.files);
        EXPECT_EQ(std::count(folder.deleted.begin(), folder.deleted.end(), "a.ts1"), 0);
    }
}

// An aside copy whose real name is missing and which the server will not rename back has its
// bytes stored under the real name.
TEST(RemoteFileReplacer, AnAsideCopyThatCannotBeRenamedBackIsStoredBack)
{
    CFakeFolder folder;
    folder.files = {{"a.ts1.old-0000000a", "old ts1"}, {"a.ts2.old-0000000b", "old ts2"}};
    folder.refuseRenameTo = {"a.ts1", "a.ts2"};
    std::vector<std::string> names;
    folder.ListNames(names);
    CRemoteFileReplacer replacer(folder);
    EXPECT_EQ(replacer.Recover(names, "a"),
              (std::vector<std::string>{
                  "Put back a.ts1 by storing the bytes of a.ts1.old-0000000a, left aside by an interrupted publish "
                  "(renaming it was refused: 550 refused a.ts1.old-0000000a to a.ts1)",
                  "Put back a.ts2 by storing the bytes of a.ts2.old-0000000b, left aside by an interrupted publish "
                  "(renaming it was refused: 550 refused a.ts2.old-0000000b to a.ts2)"}));
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{"a.ts1", "old ts1"}, {"a.ts2", "old ts2"}}));

    folder.files = {{"a.ts3.old-0000000c", "old ts3"}};
    folder.refuseRenameTo = {"a.ts3"};
    folder.refuseStores = true;
    folder.ListNames(names);
    EXPECT_EQ(replacer.Recover(names, "a"),
              (std::vector<std::string>{"Could not put back a.ts3 from a.ts3.old-0000000c: 550 refused "
                                        "a.ts3.old-0000000c to a.ts3"}));
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{"a.ts3.old-0000000c", "old ts3"}}));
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
