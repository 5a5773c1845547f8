/*
 * Table tests for small text helpers: cutting trailing path separators, taking the file name from
 * a path, trimming, and classifying ASCII characters. The helpers are called with plain values and
 * share no state, so a new case is just a new row.
 */
#include "platform/ascii_char.h"
#include "foundation/path_text.h"
#include "foundation/text_trim.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

TEST(PathText, TrailingSeparatorsTable)
{
    struct Case {
        const char* path;
        const char* without;  // WithoutTrailingSeparators
        const char* keepRoot; // WithoutTrailingSeparatorsKeepRoot
    };
    // Slash and backslash both count as separators, also when mixed. The variant that keeps the
    // root leaves the first character of a path made of separators alone, so "\\/\\" becomes a
    // single backslash.
    const Case cases[] = {
        {"", "", ""},
        {"/", "", "/"},
        {"\\", "", "\\"},
        {"\\/\\", "", "\\"},
        {"a", "a", "a"},
        {"/a/b/", "/a/b", "/a/b"},
        {"C:\\Program Files\\\\/", "C:\\Program Files", "C:\\Program Files"},
        {"a/b", "a/b", "a/b"},
        {"a /", "a ", "a "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutTrailingSeparators(c.path), c.without) << '"' << c.path << '"';
        EXPECT_EQ(WithoutTrailingSeparatorsKeepRoot(c.path), c.keepRoot) << '"' << c.path << '"';
    }
}

TEST(PathText, FileNameOfTable)
{
    struct Case {
        const char* path;
        const char* name;
    };
    // A colon is not a separator, so "C:" comes back whole, and a path ending in a separator has
    // an empty name.
    const Case cases[] = {
        {"", ""},
        {"setup.exe", "setup.exe"},
        {"C:\\Out\\setup.exe", "setup.exe"},
        {"/out/a\\b/setup.exe", "setup.exe"},
        {"/out/", ""},
        {"C:", "C:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameOf(c.path), c.name) << '"' << c.path << '"';
}

TEST(TextTrim, Table)
{
    struct Case {
        const char* text;
        const char* trimmed;       // TrimSpacesAndTabs
        const char* withoutBreaks; // WithoutTrailingLineBreaks
    };
    // Line breaks stop the space trimmer: in " a \r" the space before the CR stays.
    const Case cases[] = {
        {"", "", ""},
        {" \t ", "", " \t "},
        {"\t a b \t", "a b", "\t a b \t"},
        {"a\r\n", "a\r\n", "a"},
        {"a\n\r\n\n", "a\n\r\n\n", "a"},
        {" a \r", "a \r", " a "},
        {"\r\na", "\r\na", "\r\na"},
        {"\r\n", "\r\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimSpacesAndTabs(c.text), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(WithoutTrailingLineBreaks(c.text), c.withoutBreaks) << '"' << c.text << '"';
    }
}

// Every byte against the C library in the "C" locale, which a test program keeps.
TEST(AsciiChar, MatchesCLocaleForEveryByte)
{
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, bytes from 128 up turn negative here. The C functions therefore
        // get the int, since they are undefined for negative values other than EOF.
        const char c = static_cast<char>(byte);
        EXPECT_EQ(IsAsciiDigit(c), std::isdigit(byte) != 0) << byte;
        EXPECT_EQ(IsAsciiSpace(c), std::isspace(byte) != 0) << byte;
        const char text[] = {c, '\0'};
        // strtol returns 0 for text that is no number, so isxdigit has to sort those bytes out
        // first; "f" gives 15 and "g" gives -1.
        const int expected = std::isxdigit(byte) ? static_cast<int>(std::strtol(text, nullptr, 16)) : -1;
        EXPECT_EQ(HexDigitValue(c), expected) << byte;
    }
}
