/*
 * Checks CTextImportReader, which loads a text file and delivers it as Windows-1252 bytes. A
 * byte-order mark selects UTF-8 or UTF-16 decoding, and a file without a mark is kept byte for
 * byte. Load returns a code from 0 to 5, and the text is empty after a refusal. GetErrorMessage
 * then turns a code and a file name into the sentence for the user.
 */
#include "foundation/text_import_reader.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class TextImportReaderTest : public ::testing::Test {
protected:
    CScratchFolder m_scratch{"text-import"};
};

} // namespace

TEST_F(TextImportReaderTest, ConvertsMarkedTextAndKeepsPlainBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::string text;
        char32_t refused;
    };
    // Code 4 is for input that is not proper text: a NUL, half a UTF-16 unit, a lone surrogate or
    // bad UTF-8. C0 BF would be an overlong "?", and F4 90 80 80 would be 0x110000, one past the
    // last code point. Code 5 is for proper characters that Windows-1252 lacks. The pair D83D DE00
    // gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    const Case cases[] = {
        {"plain bytes kept, a real question mark too", "Why?\r\n\xE9t\xE9 \x80", 0, "Why?\r\n\xE9t\xE9 \x80", 0},
        {"empty file", "", 0, "", 0},
        {"UTF-8 with mark", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC?", 0, "caf\xE9 \x80?", 0},
        {"UTF-8 mark only", "\xEF\xBB\xBF", 0, "", 0},
        {"UTF-16 LE", std::string("\xFF\xFEH\0i\0?\0\xAC\x20\r\0\n\0", 14), 0, "Hi?\x80\r\n", 0},
        {"UTF-16 BE", std::string("\xFE\xFF\0H\0i\0\xE9\x20\x1A", 10), 0, "Hi\xE9\x82", 0},
        {"UTF-8 character without a place", "\xEF\xBB\xBFok \xE4\xB8\xAD", 5, "", 0x4E2D},
        {"UTF-16 character without a place", std::string("\xFF\xFEO\0\x00\x01", 6), 5, "", 0x100},
        {"UTF-16 pair outside the plane", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 5, "", 0x1F600},
        {"NUL in plain bytes", std::string("a\0b", 3), 4, "", 0},
        {"NUL in UTF-16", std::string("\xFF\xFE" "a\0\0\0", 6), 4, "", 0},
        {"odd UTF-16 byte", std::string("\xFF\xFE" "a\0b", 5), 4, "", 0},
        {"lone surrogate", std::string("\xFF\xFE\x00\xDC", 4), 4, "", 0},
        {"broken UTF-8", "\xEF\xBB\xBF" "a\xC3", 4, "", 0},
        {"overlong UTF-8", "\xEF\xBB\xBF\xC0\xBF", 4, "", 0},
        {"UTF-8 surrogate", "\xEF\xBB\xBF\xED\xA0\x80", 4, "", 0},
        {"UTF-8 above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", 4, "", 0},
        {"UTF-8 outside the plane", "\xEF\xBB\xBF\xF0\x9F\x98\x80", 5, "", 0x1F600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_scratch.Write("in.txt", c.bytes);
        CTextImportReader reader;
        EXPECT_EQ(reader.Load(path), c.result);
        EXPECT_EQ(reader.GetText(), c.text);
        // The refused character is compared after code 5 alone; the 0 in the other rows is not
        // checked.
        if (c.result == CTextImportReader::kNoPlace) {
            EXPECT_EQ(reader.GetRefusedCharacter(), c.refused);
        }
    }
}

TEST_F(TextImportReaderTest, ReadsUpToTheLimitAndRefusesMore)
{
    const std::string limit(static_cast<size_t>(CTextImportReader::kMaxSize), 'a');
    CTextImportReader reader;
    // An assertion, because the next load has to start from a full text for the check on the empty
    // one to mean anything.
    ASSERT_EQ(reader.Load(m_scratch.Write("limit.txt", limit)), CTextImportReader::kLoaded);
    EXPECT_EQ(reader.GetText().size(), limit.size());
    EXPECT_EQ(reader.Load(m_scratch.Write("more.txt", limit + "a")), CTextImportReader::kTooLarge);
    EXPECT_EQ(reader.GetText(), "");
}

TEST_F(TextImportReaderTest, EachResultHasItsMessage)
{
    const std::string file = m_scratch.PathOf("missing.txt");
    CTextImportReader reader;
    const int missing = reader.Load(file);
    EXPECT_EQ(missing, CTextImportReader::kNoStatus);
    EXPECT_EQ(reader.Load(m_scratch.Path()), CTextImportReader::kCannotOpen);
    const fs::path locked = m_scratch.Write("locked.txt", "secret");
    fs::permissions(locked, fs::perms::none);
    // File modes do not bind root, so the locked file is loaded without privileges, and the load's
    // own code is what gets compared.
    EXPECT_EQ(RunUnprivileged([&] { return reader.Load(locked); }), CTextImportReader::kCannotOpen);

    const std::string start = "Error: The specified file: 'C:\\a.txt' ";
    // The name in the message is the one passed in, not the path loaded last, which is why a
    // made-up path works here.
    EXPECT_EQ(reader.GetErrorMessage(0, "C:\\a.txt"), "");
    EXPECT_EQ(reader.GetErrorMessage(1, "C:\\a.txt"), start + "could not be found.");
    EXPECT_EQ(reader.GetErrorMessage(2, "C:\\a.txt"), start + "could not be opened.");
    EXPECT_EQ(reader.GetErrorMessage(3, "C:\\a.txt"), start + "is to large to read.");
    EXPECT_EQ(reader.GetErrorMessage(4, "C:\\a.txt"), start + "could not be read.");
    // A code outside the known range gets the same message as code 4.
    EXPECT_EQ(reader.GetErrorMessage(99, "C:\\a.txt"), start + "could not be read.");

    // This load has to come right before the message for code 5: GetErrorMessage receives only a
    // code and a name, so the character it prints comes from the reader. E4 B8 AD decodes to
    // 0x4000 + 0xE00 + 0x2D = U+4E2D.
    ASSERT_EQ(reader.Load(m_scratch.Write("wide.txt", "\xEF\xBB\xBF\xE4\xB8\xAD")), CTextImportReader::kNoPlace);
    EXPECT_EQ(reader.GetErrorMessage(5, "C:\\a.txt"),
              start + "holds the character U+4E2D, which has no place in the Windows-1252 code page. "
                      "Please save the file without it.");
}
