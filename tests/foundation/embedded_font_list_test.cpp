#include "foundation/embedded_font_list.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_notifier.h"

#include "font_test_files.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/mem_file.h"
#include "foundation/notifier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

CQMTTFInfo Key(const std::string& face, int32_t weight = 400, uint8_t italic = 0,
               uint8_t charSet = 0)
{
    CQMTTFInfo key;
    key.m_strFaceName = face;
    key.m_nWeight = weight;
    key.m_bItalic = italic;
    key.m_nCharSet = charSet;
    return key;
}

std::string FileBytes(const fs::path& path)
{
    std::string data;
    EXPECT_TRUE(ReadFileBytes(path, data)) << path;
    return data;
}

const fs::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class EmbeddedFontListTest : public ::testing::Test {
protected:
    void TearDown() override { ClearApplicationFonts(); }

    CFontTestHome m_home{"embedded_fonts"};
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CEmbeddedFontList m_list;
};

TEST_F(EmbeddedFontListTest, StoresEachFaceStyleOnceWithTheFileOfThatStyle)
{
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono")));
    EXPECT_FALSE(m_list.AddFont(Key("DejaVu Sans Mono")));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 700)));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 400, 1)));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 400, 0, 238)));
    // Duplicates compare the face with case; the family is found ignoring it.
    EXPECT_TRUE(m_list.AddFont(Key("dejavu sans mono")));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans", 0)));

    const auto& fonts = m_list.GetFonts();
    ASSERT_EQ(fonts.size(), 6u);
    EXPECT_EQ(fonts[0]->m_FontData, FileBytes(kDejaVuFolder / "DejaVuSansMono.ttf"));
    EXPECT_EQ(fonts[1]->m_FontData, FileBytes(kDejaVuFolder / "DejaVuSansMono-Bold.ttf"));
    EXPECT_EQ(fonts[2]->m_FontData, FileBytes(kDejaVuFolder / "DejaVuSansMono-Oblique.ttf"));
    EXPECT_EQ(fonts[3]->m_nCharSet, 238);
    EXPECT_EQ(fonts[4]->m_strFaceName, "dejavu sans mono");
    EXPECT_EQ(fonts[5]->m_FontData, FileBytes(kDejaVuFolder / "DejaVuSans.ttf"));
    EXPECT_EQ(fonts[1]->m_nWeight, 700);
    EXPECT_EQ(fonts[2]->m_bItalic, 1);
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(EmbeddedFontListTest, ExcludedAndMissingFacesAreSkippedWithoutAMessage)
{
    m_list.GetExcludedNames() = {"Arial", "Courier New", "Times New Roman", "DejaVu Serif"};
    const char* const skipped[] = {
        "arial",                // excluded, in any case
        "dejavu serif",         // excluded although installed
        "Ravolin Missing Face", // not installed: no substitute is taken
        "DejaVuSans Mono",      // fontconfig's family comparison ignores spaces; ours does not
        "",
    };
    for (const char* face : skipped)
        EXPECT_FALSE(m_list.AddFont(Key(face))) << face;
    EXPECT_TRUE(m_list.GetFonts().empty());
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());

    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono")));
    m_list.RemoveAll();
    EXPECT_TRUE(m_list.GetFonts().empty());
    EXPECT_TRUE(m_list.GetExcludedNames().empty());
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Serif")));
}

TEST_F(EmbeddedFontListTest, FontsThatMayNotBeEmbeddedAreRefusedWithAMessage)
{
    struct Case {
        uint16_t fsType;
        bool bStored;
    };
    const Case cases[] = {{0x0000, true},  {0x0002, false}, {0x0004, true},
                          {0x0008, true},  {0x0006, false}, {0x0200, true}};
    for (const Case& c : cases) {
        char family[32];
        std::snprintf(family, sizeof family, "Ravolin FS 0x%03X", c.fsType & 0xFFFu);
        fs::path file = m_home.GetFolder() / "fonts" / (std::string(family) + ".ttf");
        WriteRenamedFont(file, family, c.fsType);
        ASSERT_TRUE(AddApplicationFont(file));

        m_notifier.m_shownMessages.clear();
        size_t before = m_list.GetFonts().size();
        EXPECT_EQ(m_list.AddFont(Key(family)), c.bStored) << family;
        if (c.bStored) {
            ASSERT_EQ(m_list.GetFonts().size(), before + 1);
            EXPECT_EQ(m_list.GetFonts().back()->m_FontData, FileBytes(file));
            EXPECT_TRUE(m_notifier.m_shownMessages.empty());
            continue;
        }
        EXPECT_EQ(m_list.GetFonts().size(), before);
        ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u) << family;
        EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error");
        EXPECT_EQ(m_notifier.m_shownMessages[0].text,
                  "Cannot include font \"" + std::string(family) +
                      "\" with this application.\r\nIt is a non-embeddable font.");
        // Each attempt tells it again.
        EXPECT_FALSE(m_list.AddFont(Key(family)));
        EXPECT_EQ(m_notifier.m_shownMessages.size(), 2u);
    }
}

TEST_F(EmbeddedFontListTest, AFontFileThatIsNotTrueTypeIsSkipped)
{
    fs::path file = m_home.GetFolder() / "fonts" / "replaced.ttf";
    WriteRenamedFont(file, "Ravolin Replaced", 0);
    ASSERT_TRUE(AddApplicationFont(file));
    // The font index still lists the face, but the file no longer holds a font.
    ASSERT_TRUE(WriteFileAtomic(file, "this is not a font"));
    EXPECT_FALSE(m_list.AddFont(Key("Ravolin Replaced")));
    fs::remove(file);
    EXPECT_FALSE(m_list.AddFont(Key("Ravolin Replaced")));
    EXPECT_TRUE(m_list.GetFonts().empty());
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST(QMTTFInfo, BinaryFormHasNoVersionWord)
{
    CQMTTFInfo font = Key("AB", 700, 1, 2);
    font.m_FontData = "xyz";
    std::string bytes;
    CArchive ar(bytes);
    font.Serialize(ar);
    EXPECT_EQ(bytes, HexToBytes("BC020000 01 02 02 4142 0300 78797A"));

    // A byte array of 0xFFFF bytes or more has the long count form.
    font.m_FontData.assign(0x10000, 'q');
    bytes.clear();
    CArchive large(bytes);
    font.Serialize(large);
    EXPECT_EQ(bytes.substr(0, 15), HexToBytes("BC020000 01 02 02 4142 FFFF 00000100"));
    CArchive load{std::string_view(bytes)};
    CQMTTFInfo read;
    read.Serialize(load);
    ASSERT_TRUE(load.IsOk());
    EXPECT_EQ(read.m_FontData, font.m_FontData);
    EXPECT_EQ(read.m_strFaceName, "AB");
}

TEST_F(EmbeddedFontListTest, ListIsStoredAsATaggedObjectListAndReadBack)
{
    ASSERT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 700, 0, 1)));
    ASSERT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 400, 1)));
    std::string bytes;
    CArchive store(bytes);
    m_list.Serialize(store);
    std::string data = m_list.GetFonts()[0]->m_FontData;
    ASSERT_GE(data.size(), 0xFFFFu);
    std::string head = HexToBytes("0200 FFFF 0100 0A00") + "CQMTTFInfo" +
                       HexToBytes("BC020000 00 01 10") + "DejaVu Sans Mono" + HexToBytes("FFFF");
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    CEmbeddedFontList read;
    CArchive load{std::string_view(bytes)};
    read.Serialize(load);
    ASSERT_TRUE(load.IsOk());
    ASSERT_EQ(read.GetFonts().size(), 2u);
    EXPECT_EQ(read.GetFonts()[0]->m_FontData, data);
    EXPECT_EQ(read.GetFonts()[1]->m_bItalic, 1);
    EXPECT_EQ(read.GetFonts()[1]->m_FontData, m_list.GetFonts()[1]->m_FontData);

    fs::path saved = m_home.GetFolder() / "fonts.dat";
    ASSERT_TRUE(m_list.SaveToFile(saved));
    EXPECT_EQ(FileBytes(saved), bytes);
    CMemFile file;
    file.Write(std::string_view("head"));
    m_list.SaveToOpenFile(file);
    EXPECT_EQ(file.GetData(), "head" + bytes);

    std::string error;
    EXPECT_FALSE(m_list.SaveToFile(m_home.GetFolder() / "missing" / "fonts.dat", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
