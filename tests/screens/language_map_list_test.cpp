/*
 * Covers the list of known languages: loading it from a map file, looking a language up by primary
 * and secondary ids, giving each language the path of its message file, and reading such a file
 * into a table. The first group of tests writes small XML files to a temporary folder, so that
 * matching and errors can be checked case by case. The second group loads the data shipped with
 * the program and checks its contents. In both, the map is loaded before message files are
 * assigned, because files are handed only to languages already in the list.
 */
#include "tests/support/test_paths.h"
#include "screens/language_map_list.h"

#include "fake_document.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "screens/vyx_language_file.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string LanguageXml(const std::string& name, int primary, const std::vector<int>& secondary)
{
    std::string text = "<Language>\r\n<Name>" + name + "</Name>\r\n<Default>0</Default>\r\n"
                       "<Primary>" + std::to_string(primary) + "</Primary>\r\n<Secondary>\r\n";
    // Writes one ID element per secondary id; an empty vector leaves the Secondary element present
    // but empty.
    for (int id : secondary)
        text += "<ID>" + std::to_string(id) + "</ID>\r\n";
    return text + "</Secondary>\r\n</Language>\r\n";
}

std::string MessageFile(const std::string& name, int primary, const std::vector<int>& secondary)
{
    // The language's name is also the text of its only message, so a test can tell from that text
    // which file was loaded.
    return "<VYX70Messages>\r\n" + LanguageXml(name, primary, secondary) +
           "<Messages>\r\n<IDS_NAME>" + name + "</IDS_NAME>\r\n</Messages>\r\n</VYX70Messages>\r\n";
}

std::string FileName(const std::string& path)
{
    // The list joins folder and file name with a backslash, so the path is converted before
    // std::filesystem is asked for its last part.
    return ToNativePath(path).filename().string();
}

} // namespace

class LanguageMapListTest : public TempTree {};

TEST_F(LanguageMapListTest, LoadMapFileAndErrors)
{
    // The middle language has a primary id but no name. It is dropped, so three elements give two
    // languages and German ends up at index 1.
    Write("map.xml", "<VYX70LanguageMap>\r\n" + LanguageXml("English", 9, {1}) +
                         "<Language><Primary>3</Primary></Language>\r\n" +
                         LanguageXml("German", 7, {1, 2}) + "</VYX70LanguageMap>\r\n");
    Write("broken.xml", "<VYX70LanguageMap><Language>");
    Write("other.xml", "<Languages/>");

    CLanguageMapList list;
    ASSERT_TRUE(list.LoadMapFile(P("map.xml")));
    EXPECT_EQ(list.GetLastError(), "");
    ASSERT_EQ(list.GetLanguages().size(), 2u) << "a language without a name is dropped";
    EXPECT_EQ(list.GetLanguages()[1]->m_strName, "German");

    struct Case {
        std::string path;
        const char* error;
    };
    // The folder itself counts as a file not found. broken.xml leaves its elements unclosed, while
    // other.xml is well formed but has the wrong root element.
    const Case cases[] = {
        {P("missing.xml"), "File not found"},
        {m_root.string(), "File not found"},
        {P("broken.xml"), "Invalid XML file"},
        {P("other.xml"), "Invalid language map file"},
    };
    // The same list goes through all the failures, so each one must set its own error and leave
    // the two languages from map.xml in place.
    for (const Case& c : cases) {
        EXPECT_FALSE(list.LoadMapFile(c.path)) << c.path;
        EXPECT_EQ(list.GetLastError(), c.error) << c.path;
        EXPECT_EQ(list.GetLanguages().size(), 2u) << "the list keeps what it held";
    }
}

TEST_F(LanguageMapListTest, FindLanguage)
{
    Write("map.xml", "<VYX70LanguageMap>\r\n" + LanguageXml("Any English", 9, {}) +
                         LanguageXml("English US", 9, {1, 2}) + "</VYX70LanguageMap>\r\n");
    CLanguageMapList list;
    ASSERT_TRUE(list.LoadMapFile(P("map.xml")));
    struct Case {
        int32_t primary;
        std::vector<uint8_t> secondary;
        const char* expected; // nullptr: none
    };
    // The order of the given ids does not matter: {2, 1} finds the language that lists 1 and 2. An
    // id that no language lists, such as 3, finds nothing even though the primary id is known.
    const Case cases[] = {
        {9, {}, "Any English"},
        {9, {1}, "English US"}, // a language without secondary ids does not match given ids
        {9, {2, 1}, "English US"},
        {9, {3}, nullptr},
        {7, {}, nullptr},
    };
    for (const Case& c : cases) {
        const CVYXLanguageMap* found = list.FindLanguage(c.primary, c.secondary);
        // The lookup may return null, so the name is read only when something was found; a wrong
        // miss is then reported as "(none)" and does not crash the test.
        if (c.expected)
            EXPECT_EQ(found ? found->m_strName : "(none)", c.expected) << c.primary;
        else
            EXPECT_EQ(found, nullptr) << c.primary;
    }
}

TEST_F(LanguageMapListTest, AssignMessageFiles)
{
    // The list keeps the order of the map, so the indexes below are 0 English, 1 English US, 2
    // German and 3 French.
    Write("Languages/map.xml", "<VYX70LanguageMap>\r\n" + LanguageXml("English", 9, {}) +
                                   LanguageXml("English US", 9, {1}) +
                                   LanguageXml("German", 7, {1}) +
                                   LanguageXml("French", 12, {1}) + "</VYX70LanguageMap>\r\n");
    // Both English files go to the entry without secondary ids, although FindLanguage would not
    // match that entry when ids are given. b_english.xml comes later and replaces a_english.xml.
    Write("Languages/a_english.xml", MessageFile("English", 9, {1}));
    Write("Languages/b_english.xml", MessageFile("English", 9, {1, 2}));
    Write("Languages/c_german.xml", MessageFile("German", 7, {1, 2}));
    // None of these three files may change a path: the first is not complete XML, the second has a
    // language the map lacks, and the third would match German but does not end in .xml.
    Write("Languages/d_broken.xml", "<VYX70Messages>");
    Write("Languages/e_spanish.xml", MessageFile("Spanish", 10, {1}));
    Write("Languages/f_german.txt", MessageFile("German", 7, {1}));

    CLanguageMapList list;
    ASSERT_TRUE(list.LoadMapFile(P("Languages/map.xml")));
    // No file matches French, so a path set beforehand shows that assigning leaves unmatched
    // languages alone.
    list.GetLanguages()[3]->m_strMsgFile = "kept.xml";
    // The two trailing slashes must not reach the stored paths: the German one is expected with a
    // single backslash between folder and file.
    list.AssignMessageFiles(P("Languages") + "//");

    const auto& languages = list.GetLanguages();
    EXPECT_EQ(FileName(languages[0]->m_strMsgFile), "b_english.xml")
        << "the first matching language takes each file; a later file replaces the path";
    EXPECT_EQ(languages[1]->m_strMsgFile, "") << "only the first matching language is given it";
    EXPECT_EQ(languages[2]->m_strMsgFile, P("Languages") + "\\c_german.xml");
    EXPECT_EQ(languages[3]->m_strMsgFile, "kept.xml");

    // A folder that does not exist changes nothing and clears no path.
    list.AssignMessageFiles(P("NoSuchFolder"));
    EXPECT_EQ(languages[3]->m_strMsgFile, "kept.xml");
}

TEST_F(LanguageMapListTest, LoadMessageFile)
{
    Write("good.xml", MessageFile("German", 7, {1}));
    Write("other.xml", "<Other/>");
    // Has the right root and a valid language but no Messages element, which is enough for the
    // load to fail.
    Write("nomessages.xml", "<VYX70Messages>" + LanguageXml("German", 7, {1}) + "</VYX70Messages>");

    CVYXLanguageFile table;
    ASSERT_TRUE(CLanguageMapList::LoadMessageFile(P("good.xml"), &table));
    EXPECT_EQ(table.m_Language.m_nPrimary, 7);
    ASSERT_EQ(table.m_aMessages.size(), 1u);
    EXPECT_EQ(table.m_aMessages[0].m_strText, "German");

    // Even a good file is refused when there is no table to fill.
    EXPECT_FALSE(CLanguageMapList::LoadMessageFile(P("good.xml"), nullptr));
    for (const char* name : {"missing.xml", "other.xml", "nomessages.xml"})
        EXPECT_FALSE(CLanguageMapList::LoadMessageFile(P(name), &table)) << name;
}

// The files shipped in data/ as the document loads them: the language map below the program
// folder, then the message files of its "Languages" folder.
TEST(ShippedLanguageData, LoadsThroughTheDocument)
{
    CFakeDocument fake;
    fake.m_strProgramFolder = TestSourceDir() + "/data";
    IScreenDocument& document = fake;
    CLanguageMapList& list = document.GetLanguageMapList();
    const std::string program = document.GetProgramFolder();
    ASSERT_TRUE(list.LoadMapFile(program + "\\Languages\\language_map.xml")) << list.GetLastError();
    list.AssignMessageFiles(program + "\\Languages");

    const CVYXLanguageMap* english = list.FindLanguage(9, {1});
    const CVYXLanguageMap* german = list.FindLanguage(7, {3});
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(english->m_strName, "English");
    // Only the languages with standard texts have a message file; the others take the defaults.
    for (const auto& language : list.GetLanguages()) {
        // Compares addresses, so exactly the two entries found above count as standard, whatever
        // other entries are called.
        const bool standard = language.get() == english || language.get() == german;
        EXPECT_EQ(language->m_strMsgFile.empty(), !standard) << language->m_strName;
    }

    CVYXLanguageFile englishTable;
    CVYXLanguageFile germanTable;
    ASSERT_TRUE(CLanguageMapList::LoadMessageFile(english->m_strMsgFile, &englishTable));
    ASSERT_TRUE(CLanguageMapList::LoadMessageFile(german->m_strMsgFile, &germanTable));
    EXPECT_EQ(englishTable.FindMessage("IDS_CTRL_BUTTON_NEXT")->m_strText, "Next >");
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "c" of "ck" is one. The byte 0xFC is the u with umlaut in Windows-1252.
    EXPECT_EQ(germanTable.FindMessage("IDS_CTRL_BUTTON_BACK")->m_strText, "< Zur\xFC" "ck")
        << "texts are Windows-1252 bytes";
    // The sizes must agree before one index is used for both tables. The loop then requires the
    // same message ids in the same order.
    ASSERT_EQ(germanTable.m_aMessages.size(), englishTable.m_aMessages.size());
    for (size_t i = 0; i < englishTable.m_aMessages.size(); ++i)
        EXPECT_EQ(germanTable.m_aMessages[i].m_strID, englishTable.m_aMessages[i].m_strID);

    // The shipped files are in the form the program writes.
    for (const CVYXLanguageMap* language : {english, german}) {
        // Loads each file into a fresh table, saves that and compares the text with the file as
        // read, so a shipped file edited into another layout or order fails here.
        CVYXLanguageFile table;
        ASSERT_TRUE(CLanguageMapList::LoadMessageFile(language->m_strMsgFile, &table));
        CXmlDocument saved;
        ASSERT_TRUE(table.SaveXML(saved, true));
        CXmlDocument original;
        ASSERT_TRUE(original.LoadFile(language->m_strMsgFile));
        EXPECT_EQ(saved.GetDocumentText(), original.GetDocumentText()) << language->m_strName;
    }
}

// The shipped map lists every language a Windows system reports, by its primary and sub-language
// ids: each id pair names one language, so that a project's table is kept whatever the system's
// language, and the right-to-left ones say so.
TEST(ShippedLanguageData, TheMapNamesEveryWindowsLanguageOnce)
{
    CLanguageMapList list;
    ASSERT_TRUE(list.LoadMapFile(TestSourceDir() + "/data/Languages/language_map.xml")) << list.GetLastError();
    EXPECT_GT(list.GetLanguages().size(), 100u);
    std::set<std::pair<int32_t, uint8_t>> ids;
    std::set<std::string> names;
    for (const auto& language : list.GetLanguages()) {
        SCOPED_TRACE(language->m_strName);
        // insert reports false in "second" when the value is already in the set, which is how a
        // duplicate name, or a duplicate id pair below, is caught.
        EXPECT_TRUE(names.insert(language->m_strName).second);
        EXPECT_GT(language->m_nPrimary, 0);
        // A Windows language identifier keeps the primary language in its low 10 bits, so 0x3FF is
        // the largest value.
        EXPECT_LT(language->m_nPrimary, 0x400);
        EXPECT_FALSE(language->m_aSecondary.empty());
        EXPECT_EQ(language->m_bDefault, 0);
        // Each secondary id is paired with its primary id, since the same secondary id may occur
        // under many languages. The cast prints the id as a number; a uint8_t would print as a
        // character.
        for (uint8_t id : language->m_aSecondary)
            EXPECT_TRUE(ids.insert({language->m_nPrimary, id}).second) << int(id);
    }
    struct Known {
        int32_t primary;
        uint8_t sub;
        const char* name;
        int32_t rtl;
    };
    // One language can cover several sub-language ids, as German does with 3 and 5. One primary id
    // can also be split between languages: 0x1A is Croatian with 1 and Serbian with 3, so the
    // primary id alone does not decide the name.
    const Known known[] = {
        {0x09, 1, "English", 0}, {0x07, 3, "German", 0},   {0x07, 5, "German", 0},   {0x0C, 1, "French", 0},
        {0x0C, 3, "French", 0},  {0x0A, 3, "Spanish", 0},  {0x0A, 2, "Spanish", 0},  {0x11, 1, "Japanese", 0},
        {0x04, 2, "Chinese", 0}, {0x01, 1, "Arabic", 1},   {0x01, 16, "Arabic", 1},  {0x0D, 1, "Hebrew", 1},
        {0x29, 1, "Persian", 1}, {0x20, 1, "Urdu", 1},     {0x16, 1, "Portuguese", 0}, {0x1A, 3, "Serbian", 0},
        {0x1A, 1, "Croatian", 0}, {0x19, 1, "Russian", 0},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.name);
        const CVYXLanguageMap* language = list.FindLanguage(k.primary, {k.sub});
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->m_strName, k.name);
        EXPECT_EQ(language->m_bRTL, k.rtl);
    }
}

TEST(ShippedLanguageData, DefaultSessionVariables)
{
    CFakeDocument document;
    document.m_strProgramFolder = TestSourceDir() + "/data";
    CSessionVarList& vars = document.GetSessionVarList();
    ASSERT_TRUE(vars.LoadFile(document.GetProgramFolder() + "\\Data\\_default_session_vars.xml",
                              false));
    // Must be set before the expansion below, whose expected result starts with this folder.
    vars.SetVar("%ProgramFilesFolder%", "C:\\Program Files", kSessionVarBuiltIn);
    EXPECT_EQ(vars.Expand("%AppFolder%"), "C:\\Program Files\\My Product");
    // The variable has to exist with an empty value, which is different from being absent.
    EXPECT_EQ(vars.Find("%CompanyPhone%")->m_strValue, "");
    // The product's own variables are product information; the others custom.
    for (const char* name : {"%ProductName%", "%CompanyName%", "%Copyright%"})
        EXPECT_EQ(vars.Find(name)->m_nType, 1) << name;
    EXPECT_EQ(vars.Find("%AppFolder%")->m_nType, kSessionVarProject);
}
