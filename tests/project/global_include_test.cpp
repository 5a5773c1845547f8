/*
 * Checks how one include entry and a list of them are stored, read back and turned into paths. An
 * entry is compared byte for byte in its archive form, then in its XML form, which carries the
 * file name and the required flag but not the script text. The list tests build on the same sample
 * bytes, first intact behind a count, then cut short or behind a wrong count. The folder tests
 * depend on what exists on disk, so they run inside a temporary tree.
 */
#include "project/global_include_list.h"
#include "project/global_include_lua_file.h"

#include "record_test_helpers.h"
#include "screens/session_var_list.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

CGlobalIncludeLuaFile SampleInclude()
{
    CGlobalIncludeLuaFile include;
    include.m_nRequired = 1;
    include.m_strFilename = "lib.lua";
    include.m_strScript = "a=1\r\n";
    return include;
}

// A marker word, a word 1, the name length 0x15 = 21 and the 21 letters of the class name. It must
// stand before kTaggedInclude, because objects at namespace scope in one file are initialised in
// the order they are written.
const std::string kClass =
    "ff ff 01 00 15 00 43 47 6c 6f 62 61 6c 49 6e 63 6c 75 64 65 4c 75 61 46 69 6c 65";

// The sample as one tagged object: the class by name, a 1, Required, Filename, the script text.
const std::string kTaggedInclude = FromHex(kClass +
    "01 00 00 00"                 // 1
    "01 00 00 00"                 // Required
    "07 6c 69 62 2e 6c 75 61"     // "lib.lua"
    "05 61 3d 31 0d 0a");         // "a=1\r\n"

} // namespace

TEST(GlobalIncludeLuaFile, NewEntryIsEmptyAndNotRequired)
{
    CGlobalIncludeLuaFile include;
    EXPECT_EQ(include.m_nRequired, 0);
    EXPECT_EQ(include.m_strFilename, "");
    EXPECT_EQ(include.m_strScript, "");
}

TEST(GlobalIncludeLuaFile, BinaryFormIsByteExactAndRoundTrips)
{
    CGlobalIncludeLuaFile include = SampleInclude();
    ASSERT_EQ(StoredTagged(include), kTaggedInclude);
    // The untagged form is the same bytes without the class header, which takes 2 + 2 + 2 + 21 =
    // 27 bytes.
    EXPECT_EQ(Stored(include), kTaggedInclude.substr(27));

    auto loaded = LoadedTagged<CGlobalIncludeLuaFile>(kTaggedInclude);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_nRequired, 1);
    EXPECT_EQ(loaded->m_strFilename, "lib.lua");
    EXPECT_EQ(loaded->m_strScript, "a=1\r\n");
}

TEST(GlobalIncludeLuaFile, XmlFormLeavesTheScriptOut)
{
    CGlobalIncludeLuaFile include = SampleInclude();
    include.m_strFilename = "#RVDIR#\\a & b.lua";
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(include.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<GlobalIncludeScriptFile>\r\n"
              "<Filename>#RVDIR#\\a &amp; b.lua</Filename>\r\n<QMReq>1</QMReq>\r\n"
              "</GlobalIncludeScriptFile>\r\n</Rec>\r\n");

    CXmlDocument reread = Reparsed(doc);
    CGlobalIncludeLuaFile loaded;
    ASSERT_TRUE(loaded.LoadXML(reread));
    EXPECT_EQ(loaded.m_nRequired, 1);
    EXPECT_EQ(loaded.m_strFilename, "#RVDIR#\\a & b.lua");
    EXPECT_EQ(loaded.m_strScript, "");
}

TEST(GlobalIncludeLuaFile, XmlReadingNeedsTheElementButNoValue)
{
    // Starting from a filled entry makes leftovers visible: a missing element fails and leaves the
    // name alone, while a present element succeeds and overwrites just the values it contains.
    CGlobalIncludeLuaFile loaded = SampleInclude();
    CXmlDocument without = RecordDoc("<Other/>");
    EXPECT_FALSE(loaded.LoadXML(without));
    EXPECT_EQ(loaded.m_strFilename, "lib.lua");

    CXmlDocument empty = RecordDoc("<Other/><GlobalIncludeScriptFile/>");
    ASSERT_TRUE(loaded.LoadXML(empty));
    EXPECT_EQ(loaded.m_nRequired, 1);
    EXPECT_EQ(loaded.m_strFilename, "lib.lua");

    CXmlDocument onlyFlag = RecordDoc("<GlobalIncludeScriptFile><QMReq>0</QMReq></GlobalIncludeScriptFile>");
    ASSERT_TRUE(loaded.LoadXML(onlyFlag));
    EXPECT_EQ(loaded.m_nRequired, 0);
    EXPECT_EQ(loaded.m_strFilename, "lib.lua");
}

TEST(GlobalIncludeLuaFile, ExpandVariablesChangesOnlyTheFileName)
{
    CSessionVarList constants;
    constants.SetVar("#RVDIR#", "/opt/rv", kSessionVarProject);
    CGlobalIncludeLuaFile include;
    include.m_strFilename = "#RVDIR#\\Includes\\x.lua";
    include.m_strScript = "-- #RVDIR#";
    include.ExpandVariables(constants);
    EXPECT_EQ(include.m_strFilename, "/opt/rv\\Includes\\x.lua");
    EXPECT_EQ(include.m_strScript, "-- #RVDIR#");
}

TEST(GlobalIncludeList, BinaryFormIsAnObjectListAndReadingReplacesTheEntries)
{
    CGlobalIncludeList list;
    list.GetFiles().push_back(std::make_unique<CGlobalIncludeLuaFile>(SampleInclude()));
    auto second = std::make_unique<CGlobalIncludeLuaFile>();
    second->m_strFilename = "#RVDIR#\\x.lua";
    list.GetFiles().push_back(std::move(second));
    // The folder has no place in the expected bytes, so setting it here shows that it is not
    // stored.
    list.SetScriptsFolder("/somewhere");

    std::string bytes;
    {
        CArchive ar(bytes);
        list.Serialize(ar);
    }
    // The count, the first entry with its class, then the second naming the class by reference.
    const std::string expected = FromHex("02 00") + kTaggedInclude + FromHex(
        "01 80"
        "01 00 00 00 00 00 00 00"
        "0d 23 52 56 44 49 52 23 5c 78 2e 6c 75 61"
        "00");
    // In the second entry 01 80 is the word 0x8001, the high bit marking a reference to class 1;
    // 0d is the name's length, 7 for the variable plus 6 for the rest.
    EXPECT_EQ(bytes, expected);

    CGlobalIncludeList loaded;
    // This stale entry must be gone after reading: two entries are expected, where appending would
    // give three.
    loaded.GetFiles().push_back(std::make_unique<CGlobalIncludeLuaFile>());
    CArchive in{std::string_view(bytes)};
    loaded.Serialize(in);
    ASSERT_TRUE(in.IsOk()) << in.GetError();
    ASSERT_EQ(loaded.GetFiles().size(), 2u);
    EXPECT_EQ(loaded.GetFiles()[0]->m_strScript, "a=1\r\n");
    EXPECT_EQ(loaded.GetFiles()[1]->m_strFilename, "#RVDIR#\\x.lua");
}

TEST(GlobalIncludeList, DamagedBinaryFormsFailTheArchive)
{
    // Cutting 3 bytes leaves the script's length byte 5 with just two characters behind it. The
    // second form announces five entries but holds one, and the third spells a class name of 5
    // letters, CNone.
    const std::string good = FromHex("01 00") + kTaggedInclude;
    const std::vector<std::string> damaged = {
        good.substr(0, good.size() - 3),                 // cut inside the script text
        FromHex("05 00") + kTaggedInclude,               // more entries than stored
        FromHex("01 00 ff ff 01 00 05 00 43 4e 6f 6e 65"), // a class nobody registered
    };
    for (const std::string& bytes : damaged) {
        CGlobalIncludeList list;
        CArchive ar{std::string_view(bytes)};
        list.Serialize(ar);
        EXPECT_FALSE(ar.IsOk()) << testing::PrintToString(bytes);
    }
}

namespace {

// Runs each test in a fresh current folder, as the built-in include looks there.
class GlobalIncludeFolderTest : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
    }
    void TearDown() override
    {
        // The current folder belongs to the whole process, so it is put back for later tests, and
        // before the base class tears down the tree it points into.
        std::filesystem::current_path(m_previous);
        TempTree::TearDown();
    }

    std::filesystem::path m_previous;
};

} // namespace

TEST_F(GlobalIncludeFolderTest, BuiltInIncludeNamesTheScriptsFolderUnlessTheFileIsHere)
{
    CGlobalIncludeList list;
    list.AddBuiltInIncludes();
    ASSERT_EQ(list.GetFiles().size(), 1u);
    EXPECT_EQ(list.GetFiles()[0]->m_nRequired, 1);
    EXPECT_EQ(list.GetFiles()[0]->m_strFilename,
              "#RVDIR#\\Includes\\Scripts\\_RV20_Global_Functions.lua");

    // With the file now in the current folder, the entry becomes the bare name. The second call
    // adds an entry instead of replacing the first, so the list grows to two.
    Write("_RV20_Global_Functions.lua", "-- here");
    list.AddBuiltInIncludes();
    ASSERT_EQ(list.GetFiles().size(), 2u);
    EXPECT_EQ(list.GetFiles()[1]->m_nRequired, 1);
    EXPECT_EQ(list.GetFiles()[1]->m_strFilename, "_RV20_Global_Functions.lua");
}

TEST_F(GlobalIncludeFolderTest, ScriptsFolderFallsBackToTheProgramFolder)
{
    CGlobalIncludeList list;
    EXPECT_EQ(list.GetScriptsFolder("/opt/rv/"), "/opt/rv\\Includes\\Scripts");

    Write("mine/a.lua", "");
    list.SetScriptsFolder(P("mine") + "/");
    EXPECT_EQ(list.GetScriptsFolder("/opt/rv"), P("mine"));

    // The set folder counts only if it exists on disk; this one was not created, so the program
    // folder is used again.
    list.SetScriptsFolder(P("missing"));
    EXPECT_EQ(list.GetScriptsFolder("/opt/rv"), "/opt/rv\\Includes\\Scripts");
}
