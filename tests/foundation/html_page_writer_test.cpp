/*
 * Checks the HTML page writer against exact page texts and real files, and the GUID generator
 * against the form of its texts. Each page test sets up a writer, writes into its own scratch
 * folder and reads the file back as bytes, so line ends count too. The failure tests block the
 * write through the file system and then check that the old content is still there.
 */
#include "foundation/atomic_file.h"
#include "foundation/guid_generator.h"
#include "foundation/html_page_writer.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadPage(const fs::path& path)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(path, text));
    return text;
}

} // namespace

TEST(HtmlPageWriter, WritesTheEmptyPage)
{
    const CScratchFolder dirScratch("html_empty");
    fs::path dir = dirScratch.Path();
    CHtmlPageWriter page;
    page.SetTitle("T");
    ASSERT_TRUE(page.WriteFile((dir / "p.htm").string()));
    // The empty line in the head is where the head text would stand: its line end is written even
    // when the text is empty.
    EXPECT_EQ(ReadPage(dir / "p.htm"),
              "<html>\r\n<head><title>T</title>\r\n\r\n</head>\r\n<body>\r\n</body>\r\n</html>");
    fs::remove_all(dir);
}

TEST(HtmlPageWriter, WritesEveryElementTypeUnescaped)
{
    const CScratchFolder dirScratch("html_all");
    fs::path dir = dirScratch.Path();
    CHtmlPageWriter page;
    page.SetTitle("A & B Report");
    page.SetHeadText("<style>p { color: grey; }</style>");
    const char* headings[] = {"one", "two", "three", "four", "five", "six"};
    // Types 0 to 5 are the heading levels, one lower than the tag's number: type 0 gives h1 and
    // type 5 gives h6.
    for (int type = 0; type < 6; ++type)
        page.AddElement(type, headings[type]);
    page.AddElement(6, "<b>Output Location:</b> x");
    page.AddElement(7, "<input type=\"text\">");
    page.AddElement(8, "unknown types write nothing");
    page.AddElement(6, "after the form");
    ASSERT_TRUE(page.WriteFile((dir / "r.htm").string()));
    // The ampersand and the tags come out as they went in, so callers must pass finished HTML. No
    // line end follows the closing form tag, which is why the next paragraph starts on the same
    // line. Type 8 leaves no trace between them.
    EXPECT_EQ(ReadPage(dir / "r.htm"),
              "<html>\r\n"
              "<head><title>A & B Report</title>\r\n<style>p { color: grey; }</style>\r\n</head>\r\n"
              "<body>\r\n"
              "<h1>one</h1>\r\n<h2>two</h2>\r\n<h3>three</h3>\r\n<h4>four</h4>\r\n<h5>five</h5>\r\n<h6>six</h6>\r\n"
              "<p>\r\n<b>Output Location:</b> x\r\n</p>\r\n"
              "<form>\r\n<input type=\"text\">\r\n</form>"
              "<p>\r\nafter the form\r\n</p>\r\n"
              "</body>\r\n</html>");
    fs::remove_all(dir);
}

TEST(HtmlPageWriter, CreatesFoldersAndReplacesAProtectedPage)
{
    const CScratchFolder dirScratch("html_folders");
    fs::path dir = dirScratch.Path();
    CHtmlPageWriter page;
    page.SetTitle("New");
    // The stored form separates folders with backslashes. The writer has to turn them into real
    // folders, here two levels that do not exist yet, or the target below would not be found.
    std::string stored = dir.string() + "\\Reports\\Sub\\P Publish Report.htm";
    fs::path target = dir / "Reports" / "Sub" / "P Publish Report.htm";
    ASSERT_TRUE(page.WriteFile(stored));
    ASSERT_TRUE(fs::exists(target));

    ::chmod(target.c_str(), 0444);
    page.SetTitle("Newer");
    ASSERT_TRUE(page.WriteFile(target.string()));
    EXPECT_NE(ReadPage(target).find("<title>Newer</title>"), std::string::npos);
    // The new page must not take over the read-only mode 0444 of the page it replaces.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
    // Exactly one entry means that no temporary file was left beside the page.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(HtmlPageWriter, UnwritablePathFailsAndKeepsTheOldPage)
{
    const CScratchFolder dirScratch("html_fail");
    fs::path dir = dirScratch.Path();
    ASSERT_TRUE(WriteFileAtomic(dir / "file", "not a folder"));
    CHtmlPageWriter page;
    std::string error;
    // A regular file stands where a folder is needed, so sub cannot be created, whoever runs the
    // test.
    EXPECT_FALSE(page.WriteFile((dir / "file" / "sub" / "p.htm").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadPage(dir / "file"), "not a folder");

    // A page whose folder cannot take the new file keeps its old text.
    fs::create_directories(dir / "locked");
    ASSERT_TRUE(WriteFileAtomic(dir / "locked" / "p.htm", "old page"));
    ::chmod((dir / "locked").c_str(), 0555);
    if (::access((dir / "locked").c_str(), W_OK) != 0) { // root may write anyway
        EXPECT_FALSE(page.WriteFile((dir / "locked" / "p.htm").string()));
        EXPECT_EQ(ReadPage(dir / "locked" / "p.htm"), "old page");
    }
    ::chmod((dir / "locked").c_str(), 0755);
    fs::remove_all(dir);
}

TEST(GuidGenerator, MakesDistinctUpperCaseGuidTexts)
{
    CGuidGenerator generator;
    std::string a = generator.NewGuidText();
    std::string b = generator.NewGuidText();
    EXPECT_NE(a, b);
    for (const std::string& guid : {a, b}) {
        ASSERT_EQ(guid.size(), 36u) << guid;
        for (size_t i = 0; i < guid.size(); ++i) {
            // The text is split 8-4-4-4-12, which puts the hyphens at 8, 13, 18 and 23 and makes
            // 36 characters in all. Digits pass the letter check as well, since they are not lower
            // case.
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(guid[i], '-') << guid;
            else
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[i])) &&
                            !std::islower(static_cast<unsigned char>(guid[i])))
                    << guid;
        }
    }
}
