// Servers end their lines with CR LF or LF alone, and the last line may have no end at all; a
// listing read line by line must give the same names and sizes whichever they send.
#include "builder/long_listing.h"
#include "builder/reply_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views)
{
    return {views.begin(), views.end()};
}

} // namespace

TEST(ReplyLines, EachLineWithoutItsEnd)
{
    struct SCase {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\n\r\nthree\n", {"one", "", "three"}},
        {"a\rb\r\n\r", {"a\rb", ""}},
        {"\n", {""}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Strings(ReplyLines(c.text)), c.lines) << c.text;
}

TEST(ReplyLines, ALongListingGivesItsFilesWhateverTheLineEnds)
{
    const std::string lines[] = {
        "-rw-r--r--    1 owner    group        2048 Dec 18 01:30 product.ts1",
        "drwxr-xr-x    2 owner    group        4096 Dec 18 01:30 folder",
        "lrwxrwxrwx    1 owner    group          11 Dec 18 01:30 link -> product.ts1",
        "-rw-r--r--    1 owner    group           7 Dec 18 01:30 name with  blanks.tsx",
        "total 12",
    };
    for (const std::string end : {"\r\n", "\n"}) {
        std::string listing;
        for (const std::string& line : lines)
            listing += line + end;
        listing.resize(listing.size() - end.size());
        const std::vector<SListedFile> files = ParseLongListing(listing);
        ASSERT_EQ(files.size(), 2u) << listing;
        EXPECT_EQ(files[0].name, "product.ts1");
        EXPECT_EQ(files[0].size, 2048u);
        EXPECT_EQ(files[1].name, "name with  blanks.tsx");
        EXPECT_EQ(files[1].size, 7u);
    }
}

// The DOS form some servers answer LIST and STAT in: the files with their sizes; folders and lines
// of neither form left out.
TEST(LongListing, ReadsTheDosForm)
{
    const std::vector<SListedFile> files = ParseLongListing("12-18-26  10:15AM                 8033 product.ts1\r\n"
                                              "12-18-2026  22:05       <DIR>          folder\r\n"
                                              "01-02-26  09:00PM                    0 name with  blanks.tsx\r\n"
                                              "type=file;size=5; product.ts2\r\n");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "product.ts1");
    EXPECT_EQ(files[0].size, 8033u);
    EXPECT_EQ(files[1].name, "name with  blanks.tsx");
    EXPECT_EQ(files[1].size, 0u);
}
