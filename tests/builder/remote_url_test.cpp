/*
 * Pins down how CRemoteUrl takes addresses apart and puts them together: splitting off host and
 * path, escaping a path, building a base address and spotting control characters.
 */
#include "builder/remote_url.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteUrl, SplitsHostAndPath)
{
    struct SCase {
        const char* url;
        bool ok;
        const char* host;
        const char* path;
    };
    // A ".." at the root has nowhere to climb, so "/../../x" gives "/x". A "#" is accepted before
    // the "@" but refused in the host.
    const SCase cases[] = {
        {"ftp://host/a/b/file.bin", true, "host", "/a/b/file.bin"},
        {"ftp://user:pw@host:2121/x", true, "host", "/x"},
        {"FTP://host", true, "host", ""},
        {"ftp://[::1]:21/p", true, "::1", "/p"},
        {"ftp://host/a/./b/../c", true, "host", "/a/c"},
        {"ftp://host/a/b/..", true, "host", "/a/"},
        {"ftp://host/../../x", true, "host", "/x"},
        {"ftp://host/a%20b%5Cc?q#f", true, "host", "/a%20b%5Cc?q#f"},
        {"ftp://host/a\\b", true, "host", "/a\\b"},
        {"ftp://http://host/x", true, "http", "//host/x"},
        {"host/x", false, "", ""},
        {"ftp:///x", false, "", ""},
        {"ftp://ho st/x", false, "", ""},
        {"ftp://us#er@host/x", true, "host", "/x"},
        {"ftp://ho#st/x", false, "", ""},
        {"ftp://[::1/x", false, "", ""},
    };
    for (const SCase& c : cases) {
        // Both start as "old" to show that a failed split empties them rather than leaving them
        // alone.
        std::string host = "old", path = "old";
        EXPECT_EQ(CRemoteUrl::Split(c.url, host, path), c.ok) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
}

TEST(RemoteUrl, EscapesPathsByteForByte)
{
    // A "%" is escaped as well, so "%20" becomes "%2520".
    EXPECT_EQ(CRemoteUrl::EscapePath("/a b/%20/\xE4;type=a?#"), "/a%20b/%2520/%E4%3Btype%3Da%3F%23");
    EXPECT_EQ(CRemoteUrl::EscapePath("/Up-dates_1.0~/x"), "/Up-dates_1.0~/x");
}

TEST(RemoteUrl, BaseAndControlCharacters)
{
    EXPECT_EQ(CRemoteUrl::Base("ftp", "127.0.0.1", 21), "ftp://127.0.0.1:21");
    EXPECT_EQ(CRemoteUrl::Base("sftp", "::1", 22), "sftp://[::1]:22");
    EXPECT_TRUE(CRemoteUrl::HasControlCharacters("a\r\nDELE x"));
    // Without the length 3 the string would end at the NUL, as "a".
    EXPECT_TRUE(CRemoteUrl::HasControlCharacters(std::string("a\0b", 3)));
    EXPECT_FALSE(CRemoteUrl::HasControlCharacters("/pub/\xE4 x"));
    // Only the capital "%5C" counts as a backslash; "%5c" stays.
    EXPECT_EQ(CRemoteUrl::SlashesFromBackslashes("a\\b%5Cc%5cd"), "a/b/c%5cd");
}

} // namespace
