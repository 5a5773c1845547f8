/*
 * Checks how font faces are matched to font files, how listed entries are numbered and stored, and
 * how a family name is read out of a TrueType file. Faces are looked up among the installed fonts,
 * and FindFontFileByName searches the user's own fonts folder, which here lies in a test home.
 * Failed lookups give texts, "Error" for a path and "Unknown" for a family name, so callers must
 * compare against those.
 */
#include "foundation/font_manager.h"

#include "font_test_files.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/true_type_name.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// The tests need the DejaVu fonts installed in this folder.
const std::string kDejaVuPrefix = "/usr/share/fonts/truetype/dejavu/";

class FontManagerTest : public ::testing::Test {
protected:
    fs::path FontsFolder() const { return m_home.GetFolder() / "data" / "fonts"; }

    // Declared before m_manager, so the test home is ready when the manager is built and outlives
    // it.
    CFontTestHome m_home{"font_manager"};
    CFontManager m_manager;
};

TEST_F(FontManagerTest, ListsInstalledFacesWithNumberedDataFiles)
{
    EXPECT_TRUE(m_manager.AddFont("DejaVu Sans"));
    EXPECT_TRUE(m_manager.AddFont("DejaVu Sans Mono"));
    // Refused are an empty name, common Windows faces in any case, a face already listed under
    // another case, and one with no font file.
    const char* const refused[] = {"",        "Times New Roman", "TIMES NEW ROMAN", "arial",
                                   "Symbol",  "ms sans serif",   "system",          "Courier New",
                                   "dejavu sans", "Ravolin Missing Face"};
    for (const char* face : refused)
        EXPECT_FALSE(m_manager.AddFont(face)) << face;

    // The refused names left no entries behind.
    ASSERT_EQ(m_manager.GetCount(), 2u);
    const auto& entries = m_manager.GetEntries();
    EXPECT_EQ(entries[0]->m_strFilePath, kDejaVuPrefix + "DejaVuSans.ttf");
    EXPECT_EQ(entries[0]->m_strDataFileName, "font1.dat");
    EXPECT_EQ(entries[1]->m_strFilePath, kDejaVuPrefix + "DejaVuSansMono.ttf");
    EXPECT_EQ(entries[1]->m_strDataFileName, "font2.dat");
    EXPECT_TRUE(m_manager.Contains("DEJAVU SANS MONO"));
    EXPECT_FALSE(m_manager.Contains("DejaVu Serif"));

    m_manager.RemoveAll();
    EXPECT_EQ(m_manager.GetCount(), 0u);
    // Only the first %d is replaced by the number; the other marks stay as plain text. After
    // RemoveAll the numbers start at 1 again.
    m_manager.SetFileNameFormat("%s_%x_%d_%d.bin");
    EXPECT_TRUE(m_manager.AddFont("DejaVu Serif"));
    EXPECT_EQ(m_manager.GetEntries()[0]->m_strDataFileName, "%s_%x_1_%d.bin");
}

TEST_F(FontManagerTest, FindsFilesByFamilyAndStyle)
{
    EXPECT_EQ(m_manager.GetFontFilePath("DejaVu Sans Mono"), kDejaVuPrefix + "DejaVuSansMono.ttf");
    EXPECT_EQ(m_manager.GetFontFilePath("Ravolin Missing Face"), "Error");
    // The style is matched without regard to case. An unknown or empty style falls back to the
    // regular file, but an unknown family is an error.
    EXPECT_EQ(m_manager.GetStyledFontFilePath("DejaVu Sans Mono", "bold oblique"),
              kDejaVuPrefix + "DejaVuSansMono-BoldOblique.ttf");
    EXPECT_EQ(m_manager.GetStyledFontFilePath("DejaVu Sans Mono", "Heavy"),
              kDejaVuPrefix + "DejaVuSansMono.ttf");
    EXPECT_EQ(m_manager.GetStyledFontFilePath("DejaVu Sans Mono", ""),
              kDejaVuPrefix + "DejaVuSansMono.ttf");
    EXPECT_EQ(m_manager.GetStyledFontFilePath("Ravolin Missing Face", "Bold"), "Error");
}

TEST_F(FontManagerTest, FallsBackToTheFamilyNamesOfTheUsersFontFiles)
{
    EXPECT_EQ(CFontManager::GetFontsFolder(), FontsFolder().string());
    EXPECT_EQ(m_manager.FindFontFileByName("Ravolin Userfont"), "Error");

    fs::path font = FontsFolder() / "b.TTF";
    WriteRenamedFont(font, "Ravolin Userfont", 0);
    WriteRenamedFont(FontsFolder() / "a.otf", "Ravolin Userfont", 0); // not "*.ttf"
    // A file that is no font must be passed over without ending the search.
    ASSERT_TRUE(WriteFileAtomic(FontsFolder() / "0.ttf", "not a font"));
    EXPECT_EQ(m_manager.FindFontFileByName("RAVOLIN USERFONT"), font.string());
    EXPECT_EQ(m_manager.FindFontFileByName("Ravolin Other"), "Error");
}

TEST_F(FontManagerTest, EntriesAreStoredAsAnObjectListWithoutVersionWords)
{
    ASSERT_TRUE(m_manager.AddFont("DejaVu Sans Mono"));
    std::string bytes;
    CArchive store(bytes);
    m_manager.Serialize(store);
    std::string path = kDejaVuPrefix + "DejaVuSansMono.ttf";
    // A count of 1, FF FF for a new class, 1 for its schema and 16 for the length of the class
    // name, each as a little-endian word. The explicit 8 keeps the zero bytes. Each string follows
    // a one-byte length, 51 for the path. The length literals stand apart because "\x10D" would
    // take the D as a hex digit.
    std::string expected = std::string("\x01\x00\xFF\xFF\x01\x00\x10\x00", 8) +
                           "CFontManagerInfo" + "\x10" + "DejaVu Sans Mono" +
                           static_cast<char>(path.size()) + path + "\x09" + "font1.dat";
    EXPECT_EQ(bytes, expected);

    CFontManager read;
    // The same Serialize reads the entries back when the archive is built on a string_view.
    CArchive load{std::string_view(bytes)};
    read.Serialize(load);
    ASSERT_TRUE(load.IsOk());
    ASSERT_EQ(read.GetCount(), 1u);
    EXPECT_EQ(read.GetEntries()[0]->m_strFilePath, path);
    EXPECT_EQ(read.GetEntries()[0]->m_strDataFileName, "font1.dat");
}

TEST(TrueTypeName, ReadsTheMacintoshFamilyName)
{
    EXPECT_EQ(ReadTrueTypeFamilyName(kDejaVuPrefix + "DejaVuSansMono.ttf"), "DejaVu Sans Mono");
    // The family name leaves out the style, so the bold file gives the plain family.
    EXPECT_EQ(ReadTrueTypeFamilyName(kDejaVuPrefix + "DejaVuSerif-Bold.ttf"), "DejaVu Serif");
    EXPECT_EQ(ReadTrueTypeFamilyName("/nonexistent/font.ttf"), "Unknown");
    // A folder in place of a file is handled like a missing font.
    EXPECT_EQ(ReadTrueTypeFamilyName(kDejaVuPrefix), "Unknown");

    std::string font;
    ASSERT_TRUE(ReadFileBytes(kDejaVuPrefix + "DejaVuSans.ttf", font));
    EXPECT_EQ(ReadTrueTypeFamilyNameFromData(font), "DejaVu Sans");
    // Cut anywhere before the name, the data gives "Unknown" and nothing is read past its end.
    for (size_t cut : {size_t{0}, size_t{5}, size_t{12}, size_t{100}, font.size() / 2})
        EXPECT_EQ(ReadTrueTypeFamilyNameFromData(std::string_view(font).substr(0, cut)), "Unknown")
            << cut;
    // A table directory claiming 0xFFFF tables in a short file.
    EXPECT_EQ(ReadTrueTypeFamilyNameFromData(std::string("\0\1\0\0\xFF\xFF", 6)), "Unknown");
}

} // namespace
