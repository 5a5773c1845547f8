/*
 * Pins down how INI text is parsed and edited in memory, and how the file-based reader behaves on
 * top of real files. The in-memory tests run tables of input and expected result through CIniText,
 * so a rule is changed or added by editing a row. The file tests write their input with
 * WriteFileAtomic into a scratch folder and read it through CIniFile, which needs SetFileName
 * before the reads.
 */
#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/ini_text.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One lookup: the text is parsed afresh, the key is read with "def" as the default, and the label
// is printed when the result differs.
struct SReadCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;
};

// One write: the whole text is compared before and after, so a change to an unrelated line or line
// end also fails the row.
struct SWriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

} // namespace

TEST(IniText, ReadsWithPrivateProfileRules)
{
    // Rows that expect "def" are lookups that must find nothing; an empty expected string means
    // the key was found with an empty value. The name passed in is trimmed too, as " key " finds
    // "Key". A repeated section is not merged: with [S], [T], [s], the key j under [s] stays out
    // of reach because the search ends with the first match.
    const SReadCase cases[] = {
        {"CR LF, case ignored", "[Sec]\r\nKey=Value\r\n", "sec", "KEY", "Value"},
        {"spaces trimmed", "  [ Sec ]  \n  Key  =  spaced value  \n", "Sec", " key ", "spaced value"},
        {"first key wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"only first section searched", "[S]\nk=1\n[T]\n[s]\nj=3\n", "S", "j", "def"},
        {"missing section", "[S]\nk=1\n", "X", "k", "def"},
        {"missing key", "[S]\nk=1\n", "S", "x", "def"},
        {"key of next section", "[S]\n[T]\nk=1\n", "S", "k", "def"},
        {"key before any section", "k=1\n[S]\n", "S", "k", "def"},
        {"'=' in value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"backslashes stay", "[S]\np=C:\\dir\\n\\\n", "S", "p", "C:\\dir\\n\\"},
        {"comment line skipped", "[S]\n;k=1\nk=2\n", "S", "k", "2"},
        {"'#' is text", "[Constants]\n#NAME#=x y\n", "constants", "#name#", "x y"},
        {"inline ';' kept", "[S]\nk=1 ; note\n", "S", "k", "1 ; note"},
        {"double quotes stripped", "[S]\nk=\"quoted \"\n", "S", "k", "quoted "},
        {"single quotes stripped", "[S]\nk='a'\n", "S", "k", "a"},
        {"mismatched quotes kept", "[S]\nk=\"a'\n", "S", "k", "\"a'"},
        {"lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        {"empty value is a value", "[S]\nk=\n", "S", "k", ""},
        {"line without '='", "[S]\nk\n", "S", "k", ""},
        {"empty key gives default", "[S]\n=1\n", "S", "", "def"},
        {"no final line end", "[S]\r\nk=last", "S", "k", "last"},
        {"Windows-1252 case", "[\xC4rger]\n\xE9t\xE9=1\n", "\xE4RGER", "\xC9T\xC9", "1"},
        {"empty file", "", "S", "k", "def"},
    };
    for (const SReadCase& c : cases)
        EXPECT_EQ(CIniText(c.text).GetString(c.section, c.key, "def"), c.expected) << c.what;
}

TEST(IniText, SectionLinesSkipCommentsAndBlanks)
{
    // Section lines come back trimmed around the key and value, so " x = 1 " becomes "x=1". Lines
    // without '=' are kept as they are, and "C=" keeps its sign, which lets a caller tell the two
    // apart.
    CIniText ini("[A]\r\n; c\r\n\r\n x = 1 \r\nB\r\nC=\r\n[D]\r\ny=2\r\n");
    EXPECT_EQ(ini.GetSectionLines("a"), (std::vector<std::string>{"x=1", "B", "C="}));
    EXPECT_TRUE(ini.GetSectionLines("missing").empty());
}

TEST(IniText, SectionNamesInFileOrder)
{
    // Names are trimmed outside and inside the brackets but keep their inner space and case. The
    // second section "a" is listed although a lookup treats it as equal to "A".
    CIniText ini("; c\r\n[A]\r\nx=1\r\n [ B c ] \r\n[a]\r\n");
    EXPECT_EQ(ini.GetSectionNames(), (std::vector<std::string>{"A", "B c", "a"}));
    EXPECT_TRUE(CIniText("x=1").GetSectionNames().empty());
}

TEST(IniText, WritesChangeOnlyWhatTheyConcern)
{
    // A replaced line keeps its indentation and the key's spelling in the file, but loses the
    // spaces around '=' and at its end: "  Key = old  " becomes "  Key=new". Added lines follow
    // the line ends already present, with CR LF for empty text, and an unfinished last line is
    // ended first so that the new key does not run into it.
    const SWriteCase cases[] = {
        {"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"replace value", "[S]\r\nk=old\r\n", "S", "k", "new", "[S]\r\nk=new\r\n"},
        {"spelling and indentation kept", "[s]\n  Key = old  \n", "S", "KEY", "new", "[s]\n  Key=new\n"},
        {"comments kept", "; top\r\n[A]\r\n; c\r\nx=1\r\n", "A", "x", "2", "; top\r\n[A]\r\n; c\r\nx=2\r\n"},
        {"first duplicate replaced", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        {"added before blank separator", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"added to empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        {"added at end without line end", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"section appended, LF kept", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"backslashes and '=' raw", "[A]\n", "A", "p", "C:\\a=b\\", "[A]\np=C:\\a=b\\\n"},
    };
    for (const SWriteCase& c : cases) {
        CIniText ini(c.before);
        ASSERT_TRUE(ini.SetString(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(ini.GetText(), c.after) << c.what;
        // The value must also be found again by the same object, without parsing the text anew.
        EXPECT_EQ(ini.FindValue(c.section, c.key), std::string(c.value)) << c.what;
    }
}

TEST(IniText, RefusesWritesThatWouldNotReadBack)
{
    const std::string before = "[A]\nx=1\n";
    // Each row would be read back as something else: a line break splits the line, '=' in a key
    // moves the split point, a leading ';' makes a comment and a leading '[' a section. A key of
    // spaces trims down to an empty one, which lookups never find.
    const char* bad[][3] = {
        {"A", "k", "two\nlines"}, {"A", "k", "cr\r"}, {"A\n[B]", "k", "v"}, {"A", "a=b", "v"},
        {"A", ";k", "v"}, {"A", "[k", "v"}, {"", "k", "v"}, {"A", "  ", "v"},
    };
    for (const auto& b : bad) {
        CIniText ini(before);
        std::string error;
        EXPECT_FALSE(ini.SetString(b[0], b[1], b[2], &error)) << b[0] << "/" << b[1];
        EXPECT_FALSE(error.empty());
        // A refused write must leave the text exactly as it was, not partly edited.
        EXPECT_EQ(ini.GetText(), before);
    }
}

TEST(IniFile, SetFileNameHonoursMustExist)
{
    const CScratchFolder dirScratch("ini_name");
    fs::path dir = dirScratch.Path();
    std::string missing = (dir / "missing.ini").string();
    CIniFile ini;
    // With the must-exist flag a missing file gives 1 and the name is not taken over. Without it
    // the name is accepted, and reads then act as on an empty file: the default value, and success
    // with no keys.
    EXPECT_EQ(ini.SetFileName(missing, true), 1);
    EXPECT_EQ(ini.GetFileName(), "");
    EXPECT_EQ(ini.SetFileName(missing, false), 0);
    EXPECT_EQ(ini.GetFileName(), missing);
    EXPECT_EQ(ini.GetString("S", "k", "d"), "d");
    std::vector<std::string> keys;
    EXPECT_TRUE(ini.GetSectionKeys("S", &keys));
    EXPECT_TRUE(keys.empty());
    fs::remove_all(dir);
}

TEST(IniFile, ReadsKeysAndValuesFromFile)
{
    const CScratchFolder dirScratch("ini_keys");
    fs::path dir = dirScratch.Path();
    fs::path path = dir / "consts.ini";
    ASSERT_TRUE(WriteFileAtomic(path, "[Constants]\r\nA=1\r\nB\r\nC=\r\n#D#=C:\\x\\\r\n[Other]\r\nE=5\r\n"));
    CIniFile ini;
    ASSERT_EQ(ini.SetFileName(path.string(), true), 0);
    // The list starts with an entry to show that keys are appended, not replaced. The line "B" has
    // no '=' and yields an empty key name, so the caller still gets one entry per line.
    std::vector<std::string> keys{"kept"};
    ASSERT_TRUE(ini.GetSectionKeys("constants", &keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"kept", "A", "", "C", "#D#"}));
    EXPECT_EQ(ini.GetString("Constants", "#d#", "__NONE__"), "C:\\x\\");
    EXPECT_EQ(ini.GetString("Constants", "", "__NONE__"), "__NONE__");
    EXPECT_FALSE(ini.GetSectionKeys("Constants", nullptr));
    fs::remove_all(dir);
}

TEST(IniFile, LimitsValueAndSectionLengths)
{
    const CScratchFolder dirScratch("ini_limits");
    fs::path dir = dirScratch.Path();
    fs::path path = dir / "big.ini";
    // A section's text is its lines each followed by a NUL; 65532 characters means "cut".
    auto sectionOf = [](std::size_t lineLength) {
        // "k=" takes two characters, so the value is two shorter than the line, and the line with
        // its NUL counts lineLength + 1.
        return "[Cut]\nk=" + std::string(lineLength - 2, 'v') + "\n";
    };
    CIniFile ini;
    ini.SetFileName(path.string(), false);
    std::vector<std::string> keys;

    // 65531 + 1 = 65532 reaches the limit, so the call fails and adds no keys. The single value is
    // still readable, but cut from 65529 to 8191 characters.
    ASSERT_TRUE(WriteFileAtomic(path, sectionOf(65531)));
    EXPECT_FALSE(ini.GetSectionKeys("Cut", &keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(ini.GetString("Cut", "k", "").size(), 8191u);

    // One character less gives 65531, which passes. The file is rewritten without another
    // SetFileName, so the reader must pick up the new contents by itself.
    ASSERT_TRUE(WriteFileAtomic(path, sectionOf(65530)));
    EXPECT_TRUE(ini.GetSectionKeys("Cut", &keys));
    EXPECT_EQ(keys, std::vector<std::string>{"k"});
    fs::remove_all(dir);
}
