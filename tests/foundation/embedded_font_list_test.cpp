/*
 * Tests a list that gathers the files of installed fonts, stores them in an archive and later
 * makes fonts the machine lacks usable through temporary copies. Entries arrive in two ways:
 * AddFont looks a face up among the installed fonts and takes its file, while Serialize reads
 * entries back from the stored form without needing the face installed. InstallTemporaryCopies
 * then writes files for the missing faces, and RemoveTemporaryCopies takes them away again. Most
 * cases use renamed copies of a DejaVu font, so that a family name is sure to be absent until the
 * test makes it available.
 */
#include "foundation/embedded_font_list.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/recording_notifier.h"

#include "font_test_files.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/mem_file.h"
#include "foundation/installed_fonts.h"
#include "foundation/notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fills in the fields that identify a font and leaves m_FontData alone. The defaults ask for a
// regular, upright face with character set 0.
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

// A failed read is recorded as a test failure but does not stop the test, which goes on with
// whatever data holds.
std::string FileBytes(const fs::path& path)
{
    std::string data;
    EXPECT_TRUE(ReadFileBytes(path, data)) << path;
    return data;
}

// The expected bytes are read from this folder, so the tests need the DejaVu fonts installed at
// exactly this place.
const fs::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class EmbeddedFontListTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed. Without it a font registered by one test could still
    // be found by the next, which may rely on that face being absent.
    void TearDown() override { ClearApplicationFonts(); }

    CFontTestHome m_home{"embedded_fonts"};
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CEmbeddedFontList m_list;
};

TEST_F(EmbeddedFontListTest, StoresEachFaceStyleOnceWithTheFileOfThatStyle)
{
    // Face, weight, italic flag and character set together identify an entry. Only a repeat of all
    // four is refused, so the same regular face with character set 238 is stored a second time.
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono")));
    EXPECT_FALSE(m_list.AddFont(Key("DejaVu Sans Mono")));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 700)));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 400, 1)));
    EXPECT_TRUE(m_list.AddFont(Key("DejaVu Sans Mono", 400, 0, 238)));
    // Duplicates compare the face with case; the family is found ignoring it.
    EXPECT_TRUE(m_list.AddFont(Key("dejavu sans mono")));
    // Weight 0 still finds a file: the regular one, as the check of entry 5 shows.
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
    // The getter returns a reference to the list's own names, so this assignment replaces the
    // exclusions that AddFont consults.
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
    // RemoveAll drops the exclusions along with the fonts, which is why DejaVu Serif, refused
    // above, is accepted at the end.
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
    // Bit 0x0002 decides the outcome. It refuses 0x0006 as well, although 0x0004 alone is allowed.
    const Case cases[] = {{0x0000, true},  {0x0002, false}, {0x0004, true},
                          {0x0008, true},  {0x0006, false}, {0x0200, true}};
    for (const Case& c : cases) {
        char family[32];
        // Each case gets a family of its own, such as "Ravolin FS 0x002", so a lookup cannot hit
        // the font of an earlier case. The mask keeps the number to three digits, well within the
        // buffer.
        std::snprintf(family, sizeof family, "Ravolin FS 0x%03X", c.fsType & 0xFFFu);
        fs::path file = m_home.GetFolder() / "fonts" / (std::string(family) + ".ttf");
        WriteRenamedFont(file, family, c.fsType);
        ASSERT_TRUE(AddApplicationFont(file));

        // The notifier is shared by all cases, so earlier messages must go before this one's are
        // counted.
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
    // Tried twice: first with a file that holds no font, then with the file gone. Both are skipped
    // silently, unlike a font that may not be embedded.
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
    // Weight 700 is 0x2BC, stored low byte first as BC 02 00 00. The italic flag, the character
    // set, the name length 2 and "AB" follow, then a 16-bit count of 3 before "xyz".
    EXPECT_EQ(bytes, HexToBytes("BC020000 01 02 02 4142 0300 78797A"));

    // A byte array of 0xFFFF bytes or more has the long count form.
    font.m_FontData.assign(0x10000, 'q');
    bytes.clear();
    CArchive large(bytes);
    font.Serialize(large);
    // The word FFFF announces a 32-bit count, here 0x10000 as 00 00 01 00. The 15 bytes compared
    // are 4 + 1 + 1 + 1 + 2 + 2 + 4, which stops just before the data.
    EXPECT_EQ(bytes.substr(0, 15), HexToBytes("BC020000 01 02 02 4142 FFFF 00000100"));
    // A string_view makes a loading archive, while the string above made a storing one. With
    // parentheses in place of the braces this line would declare a function.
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
    // The expected head ends in FFFF, the mark of the long count, which is only written from this
    // size on.
    ASSERT_GE(data.size(), 0xFFFFu);
    // Starts with the count of 2 objects. The first object is preceded by its class name with
    // length 10, then come weight 700, italic 0, character set 1 and the 16-character face name.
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
    // Writes from the file's current position, so what is already there stays in front.
    m_list.SaveToOpenFile(file);
    EXPECT_EQ(file.GetData(), "head" + bytes);

    std::string error;
    // The parent folder does not exist and is not created, so saving fails and fills in the error
    // text.
    EXPECT_FALSE(m_list.SaveToFile(m_home.GetFolder() / "missing" / "fonts.dat", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace

namespace {

// A collected font whose file is a copy of DejaVu Sans Mono renamed to family16, which this
// machine lacks.
std::unique_ptr<CQMTTFInfo> RenamedFont(const fs::path& scratch, const std::string& face,
                                        const std::string& family16)
{
    // The file is only a source of bytes and is not registered here, so the family stays missing.
    // The entry is keyed by face, which may differ from the family name inside the file.
    fs::path file = scratch / "made" / (family16 + ".ttf");
    WriteRenamedFont(file, family16, 0);
    auto font = std::make_unique<CQMTTFInfo>(Key(face));
    font->m_FontData = FileBytes(file);
    return font;
}

// Fills the list as the client does: from the stored form.
void LoadFonts(CEmbeddedFontList& list, std::vector<std::unique_ptr<CQMTTFInfo>> fonts)
{
    // AddFont cannot be used for this, since it refuses faces that are not installed. The fonts
    // are written to an archive and read back through Serialize instead.
    std::string bytes;
    CArchive store(bytes);
    store.WriteObjectList(fonts);
    CArchive load{std::string_view(bytes)};
    list.Serialize(load);
    // A fatal failure leaves only this helper; the calling test carries on.
    ASSERT_TRUE(load.IsOk());
}

// Looks for the regular upright face. The path is written only when the font is found.
bool IsInstalled(const std::string& face, std::string* path = nullptr)
{
    InstalledFontFace found;
    if (!FindInstalledFont(face, 400, false, found))
        return false;
    if (path)
        *path = found.strPath;
    return true;
}

} // namespace

TEST_F(EmbeddedFontListTest, TemporaryCopiesMakeMissingFontsUsableUntilRemoved)
{
    const fs::path scratch = m_home.GetFolder();
    std::vector<std::unique_ptr<CQMTTFInfo>> fonts;
    fonts.push_back(std::make_unique<CQMTTFInfo>(Key("DejaVu Sans Mono")));
    fonts.back()->m_FontData = FileBytes(DejaVuSansMonoFile());
    fonts.push_back(RenamedFont(scratch, "Ravolin Embedded", "Ravolin Embedded"));
    // A slash cannot be part of a file name, so this face ends up in A_B.TFT.
    fonts.push_back(RenamedFont(scratch, "A/B", "Ravolin Slash AB"));
    // Two faces whose names differ only in case get two files.
    fonts.push_back(RenamedFont(scratch, "Ravolin Twin", "Ravolin Twin One"));
    fonts.push_back(RenamedFont(scratch, "ravolin twin", "Ravolin Twin Two"));
    auto broken = std::make_unique<CQMTTFInfo>(Key("Ravolin Broken"));
    broken->m_FontData = "not a font";
    fonts.push_back(std::move(broken));
    LoadFonts(m_list, std::move(fonts));
    const auto& loaded = m_list.GetFonts();
    ASSERT_EQ(loaded.size(), 6u);
    const char* const families[] = {"Ravolin Embedded", "Ravolin Slash AB", "Ravolin Twin One",
                                    "Ravolin Twin Two"};
    // If one of these were already installed, no copy would be made for it and the checks below
    // would prove nothing.
    for (const char* family : families)
        ASSERT_FALSE(IsInstalled(family)) << family;

    const fs::path folder = scratch / "fonts here";
    fs::create_directories(folder);
    // The trailing slash is deliberate: the paths found later must still contain a single
    // separator.
    ASSERT_TRUE(m_list.InstallTemporaryCopies(folder.string() + "/"));

    struct Expected {
        const char* family;
        const char* file;
    };
    // The file name comes from the entry's face, while the lookup uses the family inside the file.
    // "ravolin twin" would clash with "Ravolin Twin" when case is ignored, so it gets the suffix
    // _1.
    const Expected installed[] = {{"Ravolin Embedded", "Ravolin Embedded.TFT"},
                                  {"Ravolin Slash AB", "A_B.TFT"},
                                  {"Ravolin Twin One", "Ravolin Twin.TFT"},
                                  {"Ravolin Twin Two", "ravolin twin_1.TFT"}};
    for (const Expected& e : installed) {
        std::string path;
        EXPECT_TRUE(IsInstalled(e.family, &path)) << e.family;
        EXPECT_EQ(path, (folder / e.file).string());
    }
    // An installed face is left alone, and data that holds no font leaves no file.
    EXPECT_TRUE(loaded[0]->m_strTempPath.empty());
    EXPECT_TRUE(loaded[5]->m_strTempPath.empty());
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. After sorting by byte value the lower-case
    // name comes last.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"A_B.TFT", "Ravolin Embedded.TFT",
                                               "Ravolin Twin.TFT", "ravolin twin_1.TFT"}));

    m_list.RemoveTemporaryCopies();
    for (const char* family : families)
        EXPECT_FALSE(IsInstalled(family)) << family;
    EXPECT_TRUE(IsInstalled("DejaVu Sans Mono"));
    // The folder goes together with the copies, even though the test and not the list created it.
    EXPECT_FALSE(fs::exists(folder));
    for (const auto& font : loaded)
        EXPECT_TRUE(font->m_strTempPath.empty());
}

TEST_F(EmbeddedFontListTest, WithoutAFolderTheCopiesGoToANewTemporaryFolder)
{
    const fs::path temp = m_home.GetFolder() / "temp";
    // The first numbered name is taken, so the list has to move on to _qm_tmpfnt_2. Removal must
    // later leave this folder alone.
    fs::create_directories(temp / "_qm_tmpfnt_1");
    setenv("TMPDIR", temp.c_str(), 1);
    std::vector<std::unique_ptr<CQMTTFInfo>> fonts;
    fonts.push_back(RenamedFont(m_home.GetFolder(), "Ravolin Embedded", "Ravolin Embedded"));
    LoadFonts(m_list, std::move(fonts));

    ASSERT_TRUE(m_list.InstallTemporaryCopies());
    std::string path;
    EXPECT_TRUE(IsInstalled("Ravolin Embedded", &path));
    EXPECT_EQ(path, (temp / "_qm_tmpfnt_2" / "Ravolin Embedded.TFT").string());
    m_list.RemoveTemporaryCopies();
    EXPECT_FALSE(IsInstalled("Ravolin Embedded"));
    EXPECT_FALSE(fs::exists(temp / "_qm_tmpfnt_2"));
    EXPECT_TRUE(fs::exists(temp / "_qm_tmpfnt_1"));

    // A temporary folder that takes no folder gives up.
    ASSERT_TRUE(WriteFileAtomic(temp / "file", "not a folder"));
    // No folder can be created below a regular file, so the copies have nowhere to go.
    setenv("TMPDIR", (temp / "file").c_str(), 1);
    EXPECT_FALSE(m_list.InstallTemporaryCopies());
    EXPECT_FALSE(IsInstalled("Ravolin Embedded"));
    // The variable belongs to the whole process and would otherwise point later tests at this
    // scratch folder.
    unsetenv("TMPDIR");
}
