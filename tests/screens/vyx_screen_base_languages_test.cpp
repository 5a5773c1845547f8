// A screen's message tables kept in step with the project's languages.
#include "screens/vyx_screen_base.h"

#include "screens/vyx_language_file.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/default_table_support.h"
#include "tests/screens/fake_document.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the text of a template's message file with one message. The name and header go in
// unescaped, so callers must pass text without markup characters.
std::string MessageFile(const std::string& name, int primary, const std::string& header)
{
    return "<VYX70Messages>\r\n<Language>\r\n<Name>" + name + "</Name>\r\n<Primary>" +
           std::to_string(primary) + "</Primary>\r\n</Language>\r\n<Messages>\r\n"
           "<IDS_HEADER_TEXT>" + header + "</IDS_HEADER_TEXT>\r\n</Messages>\r\n"
           "</VYX70Messages>\r\n";
}

// Keeps apart the languages known to the program, filled in here, and the project's languages,
// which each test adds to the document itself.
class ScreenLanguages : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        m_screen.SetDocument(&m_document);
        m_document.m_strProgramFolder = m_root.string();
        // These four are the known languages; the tests rely on 99 not being among them.
        for (auto [name, primary] : {std::pair{"English", 9}, {"German", 7}, {"French", 12},
                                     {"Italian", 16}}) {
            auto known = std::make_unique<CVYXLanguageMap>();
            known->m_strName = name;
            known->m_nPrimary = primary;
            m_document.m_LanguageMaps.GetLanguages().push_back(std::move(known));
        }
    }

    // Puts a table straight into the screen without asking the project, so a test can start with
    // tables that do not match. The reference lasts until that table is removed.
    CVYXLanguageFile& AddTable(const std::string& name, int32_t primary, bool isDefault,
                               const std::string& header)
    {
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_strName = name;
        table->m_Language.m_nPrimary = primary;
        table->m_Language.m_bDefault = isDefault ? 1 : 0;
        table->m_aMessages.emplace_back("IDS_HEADER_TEXT", header);
        m_screen.m_aLanguageFiles.push_back(std::move(table));
        return *m_screen.m_aLanguageFiles.back();
    }

    // Marks the default table in its text, so one comparison shows order, names and which table is
    // the default.
    std::vector<std::string> TableNames() const
    {
        std::vector<std::string> names;
        for (const auto& table : m_screen.m_aLanguageFiles)
            names.push_back(table->m_Language.m_strName +
                            (table->m_Language.m_bDefault ? " (default)" : ""));
        return names;
    }

    // Declared before m_screen, so the document is destroyed after the screen that points to it.
    CFakeDocument m_document;
    CTestScreen m_screen;
};

} // namespace

TEST_F(ScreenLanguages, TablesFollowTheProjectLanguages)
{
    // The file says "Deutsch" where the project says "German", so the table's name shows that it
    // came from the file. The French file is not XML and must be passed over.
    Write("Screens/Welcome/de.xml", MessageFile("Deutsch", 7, "Willkommen"));
    Write("Screens/Welcome/fr.xml", "not xml");
    m_screen.m_strTemplateName = "Welcome";
    // Starts as not the default; the project's flag makes it the default below.
    AddTable("English", 9, false, "Welcome");
    AddTable("Italian", 16, false, "Benvenuto"); // not a project language
    // Selects the table that is about to be removed, because the selector would otherwise keep
    // pointing at a deleted table.
    m_screen.GetLanguageSelector().SelectLanguage(16, {});

    m_document.AddProjectLanguage("English", 9, {}, true);
    m_document.AddProjectLanguage("German", 7, {}, false);  // from the template's file
    m_document.AddProjectLanguage("French", 12, {}, false); // copied from the default table
    m_document.AddProjectLanguage("Klingon", 99, {}, false); // unknown to the program
    // English stays, Italian goes, German is read from de.xml, and French falls back to a copy of
    // the English texts. 99 gets no table.
    m_screen.SynchronizeLanguages(&m_document.m_aProjectLanguages);

    EXPECT_EQ(TableNames(),
              (std::vector<std::string>{"English (default)", "Deutsch", "French"}));
    EXPECT_EQ(TextOf(*m_screen.m_aLanguageFiles[1], "IDS_HEADER_TEXT"), "Willkommen");
    EXPECT_EQ(TextOf(*m_screen.m_aLanguageFiles[2], "IDS_HEADER_TEXT"), "Welcome");
    EXPECT_EQ(m_screen.GetLanguageSelector().GetCurrent(), nullptr); // its table was removed
    EXPECT_EQ(TextOf(*m_screen.m_aLanguageFiles[0], "IDS_CTRL_SCROLLTEXT_FILE"), "(missing)");
}

TEST_F(ScreenLanguages, WithoutDefaultTableNewTablesGetTheDefaultTexts)
{
    m_document.AddProjectLanguage("German", 7, {}, true);
    // A new screen with no tables and no template name, so there is neither a file to read nor a
    // default table to copy.
    CTestScreen licence(kScreenLicenseAgreement);
    licence.SetDocument(&m_document);
    licence.SynchronizeLanguages(&m_document.m_aProjectLanguages);
    ASSERT_EQ(licence.m_aLanguageFiles.size(), 1u);
    const CVYXLanguageFile& german = *licence.m_aLanguageFiles[0];
    EXPECT_EQ(german.m_Language.m_strName, "German");
    EXPECT_EQ(german.m_Language.m_bDefault, 1);
    EXPECT_EQ(TextOf(german, "IDS_WINDOW_TITLE"), "%ProductName% Setup");
    EXPECT_EQ(TextOf(german, "IDS_HEADER_TEXT"), "Header");
    EXPECT_EQ(TextOf(german, "IDS_SUBHEADER_TEXT"), "Subheader");
    EXPECT_EQ(TextOf(german, "IDS_CTRL_SCROLLTEXT_FILE"), ""); // a License Agreement's id
}

TEST_F(ScreenLanguages, SamePrimaryMatchesTheFirstTableAndNullChangesNothing)
{
    AddTable("English", 9, true, "a");
    // Null means no language list at all, which is not the same as an empty one: the table and its
    // default flag stay.
    m_screen.SynchronizeLanguages(nullptr);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"English (default)"}));

    m_document.AddProjectLanguage("English US", 9, {}, false);
    m_document.AddProjectLanguage("English UK", 9, {}, false);
    m_screen.SynchronizeLanguages(&m_document.m_aProjectLanguages);
    // Both project languages have primary 9 and match the one table, so no second is made. It
    // keeps its own name and loses the default flag, as neither project language is the default.
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"English"}));
}

TEST_F(ScreenLanguages, TemplateMessageFiles)
{
    // The German text is in b.xml, after a.xml, so the match has to come from the primary number
    // inside each file and not from the first file found.
    Write("screens/WELCOME/b.xml", MessageFile("Deutsch", 7, "b"));
    Write("screens/WELCOME/a.xml", MessageFile("English", 9, "a"));
    // A German file beside the screens folder, so a template name that led out of that folder
    // would return a path here instead of an empty string.
    Write("Evil/de.xml", MessageFile("Deutsch", 7, "evil"));
    CVYXLanguageMap german;
    german.m_nPrimary = 7;
    CVYXLanguageMap french;
    french.m_nPrimary = 12;

    m_screen.m_strTemplateName = "Welcome"; // the shipped folders in any letter case
    // The returned path has the spelling found on disk, "screens/WELCOME", not the one in the
    // template name.
    EXPECT_EQ(m_screen.FindTemplateMessageFile(&german), P("screens/WELCOME/b.xml"));
    EXPECT_EQ(m_screen.FindTemplateMessageFile(&french), "");
    EXPECT_EQ(m_screen.FindTemplateMessageFile(nullptr), "");

    // Only a plain folder name below the screens folder is searched.
    for (const char* name : {"", "..\\Evil", "../Evil", "..", "."}) {
        m_screen.m_strTemplateName = name;
        EXPECT_EQ(m_screen.FindTemplateMessageFile(&german), "") << name;
    }
}
