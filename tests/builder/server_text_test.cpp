/*
 * Checks ServerText against a table of byte strings: each control byte in them comes out as \x
 * with two lower-case hex digits, while printable text and UTF-8 bytes pass unchanged.
 */
#include "builder/server_text.h"

#include <gtest/gtest.h>

TEST(ServerText, ControlBytesAreShownEscapedAndEverythingElseAsSent)
{
    const struct {
        std::string sent;
        std::string shown;
    } cases[] = {
        {"550 Permission denied.", "550 Permission denied."},
        {"\x1b]0;owned\x07name", "\\x1b]0;owned\\x07name"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\r\nforged", "line\\x0d\\x0aforged"},
        {"del\x7f", "del\\x7f"},
        {"caf\xC3\xA9 \\x41", "caf\xC3\xA9 \\x41"},  // bytes above 0x7F and a written backslash stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerText(c.sent), c.shown) << c.shown;
}
