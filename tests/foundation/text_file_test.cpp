/*
 * Checks two ways of reading text from disk: CTextFile, which keeps the whole text and its split
 * lines, and CTextLineReader, which gathers lines one after another while it reads. The tests
 * write exact bytes into a scratch folder, load them and compare result code, text and items. The
 * two classes disagree on what ends a line, so their tables must not be merged: CTextFile splits
 * at CR LF, the line reader at a line feed. Objects are loaded twice in several tests to show that
 * a later load replaces or clears what an earlier one left.
 */
#include "foundation/text_file.h"
#include "foundation/text_line_reader.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the caller opens the path. Binary mode keeps CR, LF and NUL as given, and writing a name
    // again replaces the earlier contents.
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Must stay above m_dir, which is initialised from it; members are initialised in the order of
    // their declaration.
    CScratchFolder m_scratch{"text"};
    const fs::path m_dir = m_scratch.Path();
};

// Collects the status lines shown.
class CRecordingStatus : public IProgressStatus {
public:
    void SetStatusText(const std::string& text) override { m_texts.push_back(text); }
    Lines m_texts;
};

// Sets the stop flag once a given number of lines has been read.
class CStoppingReader : public CTextLineReader {
public:
    CStoppingReader(CancelFlag& flag, int stopAfter) : m_flag(flag), m_stopAfter(stopAfter)
    {
        // The reader watches the same flag that OnItem raises below, so the flag has to outlive
        // the reader.
        SetStopFlag(&flag);
    }

protected:
    void OnItem(std::string item) override
    {
        // The base class gets the line before the flag goes up, so the line that triggers the stop
        // is still among the items.
        CTextLineReader::OnItem(item);
        if (--m_stopAfter == 0)
            m_flag = 1;
    }

private:
    CancelFlag& m_flag;
    int m_stopAfter;
};

// Puts a zero high byte after each character, which is right for characters up to U+00FF. "a\n"
// without the mark becomes 61 00 0A 00.
std::string Utf16Le(const std::string& text, bool mark)
{
    std::string out = mark ? std::string("\xFF\xFE") : std::string();
    for (char c : text) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

} // namespace

TEST_F(TextFileTest, LoadReadsTheWholeTextAndItsLines)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        Lines lines;
    };
    // The NUL at offset 10 hides the rest of the first 8192 bytes, while "tail" at offset 8192 is
    // read again. What remains is ten x and "tail", 14 characters in all.
    std::string twoBlocks = std::string(8192, 'x');
    twoBlocks[10] = '\0';
    twoBlocks += "tail";
    // A CR LF at the very end still opens one more, empty line: "a\r\n\r\nb\r\n" gives four items.
    // An empty file gives no item rather than one empty item.
    const Case cases[] = {
        {"lines", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        {"bare line feeds", "a\nb", "a\nb", {"a\nb"}},
        {"empty file", "", "", {}},
        {"NUL ends its block only", twoBlocks, std::string(10, 'x') + "tail", {std::string(10, 'x') + "tail"}},
        {"bytes kept as they are", "\xE9t\xE9\r\n\xFF", "\xE9t\xE9\r\n\xFF", {"\xE9t\xE9", "\xFF"}},
    };
    for (const Case& c : cases) {
        CTextFile file;
        fs::path path = Write("f.txt", c.bytes);
        EXPECT_EQ(file.Load(path), CTextFile::kLoaded) << c.what;
        EXPECT_EQ(file.GetText(), c.text) << c.what;
        EXPECT_EQ(file.GetLines().GetItems(), c.lines) << c.what;
        EXPECT_EQ(file.GetPath(), path) << c.what;
    }
}

TEST_F(TextFileTest, LoadAcceptsExactlyTenMebibytes)
{
    CTextFile file;
    std::string limit(CTextFile::kMaxSize, 'a');
    EXPECT_EQ(file.Load(Write("limit.txt", limit)), CTextFile::kLoaded);
    EXPECT_EQ(file.GetText().size(), limit.size());
    // One byte past kMaxSize is refused. The object still holds the text of the load before, so
    // the next two checks show that the refusal cleared it.
    EXPECT_EQ(file.Load(Write("over.txt", limit + "b")), CTextFile::kTooLarge);
    EXPECT_EQ(file.GetText(), "");
    EXPECT_EQ(file.GetLines().GetCount(), 0);
}

TEST_F(TextFileTest, LoadFailuresLeaveAnEmptyText)
{
    CTextFile file;
    ASSERT_EQ(file.Load(Write("ok.txt", "old\r\ntext")), CTextFile::kLoaded);
    EXPECT_EQ(file.Load(m_dir / "missing.txt"), CTextFile::kNoStatus);
    EXPECT_EQ(file.GetText(), "");
    EXPECT_EQ(file.GetLines().GetCount(), 0);
    // A folder exists, so it gets past the check that a missing file fails, and is refused at
    // opening instead.
    EXPECT_EQ(file.Load(m_dir), CTextFile::kCannotOpen);

    // Loaded in a child without privileges, so the mode binds even when the tests run as root;
    // the child starts from the loaded text, which the failure must clear.
    ASSERT_EQ(file.Load(Write("ok.txt", "old\r\ntext")), CTextFile::kLoaded);
    const fs::path locked = Write("locked.txt", "secret");
    fs::permissions(locked, fs::perms::none);
    // Shows first that the child can reach the folder and read a file there. Without this, the
    // failure below could come from the folder and not from the mode of the locked file.
    EXPECT_EQ(RunUnprivileged([&] { return file.Load(m_dir / "ok.txt") == CTextFile::kLoaded; }), 1);
    EXPECT_EQ(RunUnprivileged([&] {
        const int result = file.Load(locked);
        return result == CTextFile::kCannotOpen && file.GetText().empty() &&
               file.GetLines().GetCount() == 0;
    }), 1);
}

TEST_F(TextFileTest, ReadFileReadsEndedLinesInEitherForm)
{
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // Byte strings with NULs are built with an explicit length, as a plain literal would end at
    // the first NUL. In the conversion case E9 00 is U+00E9 and becomes E9, AC 20 is U+20AC and
    // becomes 80, and 41 00 is "A".
    const Case cases[] = {
        {"last line without line feed is kept", "a\r\nb", {"a", "b"}},
        {"trailing white space trimmed", "a \t\r\n  b  \n\n", {"a", "  b", ""}},
        {"carriage return alone does not end a line", "a\rb\n", {"a\rb"}},
        {"empty file", "", {}},
        {"16-bit with byte-order mark, last line kept", Utf16Le("one\r\ntwo\r\nthree", true),
         {"one", "two", "three"}},
        {"16-bit characters converted to Windows-1252",
         std::string("\xFF\xFE\xE9\x00\xAC\x20\x41\x00\n\x00", 10), {"\xE9\x80" "A"}},
        {"16-bit form needs the mark", Utf16Le("a\n", false),
         {std::string("a\0", 2), std::string("\0", 1)}},
        {"big-endian mark", std::string("\xFE\xFF\x00" "a\x00\n\x00" "b", 8), {"a", "b"}},
        {"a last odd byte of a 16-bit file is no character", std::string("\xFF\xFE" "a\x00" "b", 5),
         {"a"}},
    };
    for (const Case& c : cases) {
        CTextLineReader reader;
        EXPECT_TRUE(reader.ReadFile(Write("r.txt", c.bytes))) << c.what;
        EXPECT_EQ(reader.GetItems(), c.lines) << c.what;
    }
    CTextLineReader reader;
    EXPECT_FALSE(reader.ReadFile(m_dir / "missing.txt"));
}

TEST_F(TextFileTest, ReadFileListsLinesWithCharactersOutsideWindows1252)
{
    // Line 1 holds U+0410 (Cyrillic A), line 2 a literal "?", line 3 a surrogate pair.
    std::string bytes("\xFF\xFE" "a\x00\n\x00\x10\x04\n\x00?\x00\n\x00\x3D\xD8\x00\xDE", 18);
    CTextLineReader reader;
    ASSERT_TRUE(reader.ReadFile(Write("u.txt", bytes)));
    EXPECT_EQ(reader.GetItems(), (Lines{"a", "?", "?", "??"}));
    // The indexes count from 0. The literal "?" at index 2 is not listed, though its text equals
    // that of index 1, so this list is what tells a replaced character from a typed one.
    EXPECT_EQ(reader.GetUnmappedLines(), (std::vector<int>{1, 3}));

    ASSERT_TRUE(reader.ReadFile(Write("v.txt", Utf16Le("plain", true))));
    EXPECT_TRUE(reader.GetUnmappedLines().empty());
}

TEST_F(TextFileTest, ReadFileReportsProgressAndStops)
{
    fs::path path = Write("p.txt", "aaaaaaaa\r\nbbbbbbbb\r\n");
    CRecordingStatus status;
    CTextLineReader reader;
    reader.SetProgressStatus(&status);
    reader.SetTotalSize(40);
    ASSERT_TRUE(reader.ReadFile(path));
    // The file has two lines of 8 characters, each counted with 2 for its line end: 10 of 40 is 25
    // percent, 20 of 40 is 50.
    EXPECT_EQ(status.m_texts, (Lines{"Parsing lines: %25 ..", "Parsing lines: %50 ..."}));

    // The dots run from 1 to 10 and start again.
    CRecordingStatus dots;
    CTextLineReader many;
    many.SetProgressStatus(&dots);
    // The percentage is not capped. An empty line counts 2 even when it ends in a bare line feed,
    // so after nine lines the figure is 18 of 1, or 1800 percent.
    many.SetTotalSize(1);
    ASSERT_TRUE(many.ReadFile(Write("m.txt", std::string(10, '\n'))));
    ASSERT_EQ(dots.m_texts.size(), 10u);
    EXPECT_EQ(dots.m_texts[8], "Parsing lines: %1800 ..........");
    EXPECT_EQ(dots.m_texts[9], "Parsing lines: %2000 .");

    CRecordingStatus none;
    CTextLineReader noTotal;
    noTotal.SetProgressStatus(&none);
    ASSERT_TRUE(noTotal.ReadFile(path));
    EXPECT_TRUE(none.m_texts.empty());

    CancelFlag flag{0};
    CStoppingReader stopping(flag, 1);
    // A stopped read still returns true, so the result alone does not tell a caller that lines are
    // left unread.
    EXPECT_TRUE(stopping.ReadFile(path));
    EXPECT_EQ(stopping.GetItems(), (Lines{"aaaaaaaa"}));
}
