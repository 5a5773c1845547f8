// Script generation on the open project's scripts: tokens and markers, the escaping of answers,
// the target value's form, and the screens of a wizard-style download.
#include "settings/new_project_wizard.h"
#include "settings_fixture.h"
#include "lua_chunk_check.h"

#include "project/screen_list_data.h"
#include "screens/qm_event.h"

#include <gtest/gtest.h>

// Drives the generation steps of the wizard one at a time, without running its pages. A test
// writes a small script with markers or tokens into the open project, sets a few answers, calls
// one generation method and compares the resulting text. The snippets come from the project wizard
// folder of the environment, so the expected strings also depend on those files. Where a result
// must be valid Lua, it is compiled as well. Answers a test does not set keep their defaults, and
// some expectations rest on them.
class WizardScriptGenerationTest : public SettingsTest {
protected:
    // Gives write access to the text inside the document. The script is looked up at each call, so
    // no reference is held across a project load.
    std::string& Server() { return m_doc->Scripts().FindScript("Server Script")->m_strScript.Edit(); }
    std::string& Client() { return m_doc->Scripts().FindScript("Client Script")->m_strScript.Edit(); }

    CProjectWizardAnswers m_answers;
    // The document is fetched when the wizard asks for it, so the member can be constructed before
    // m_doc is set.
    CNewProjectWizard m_wizard{[this] { return m_doc.get(); }};
};

TEST_F(WizardScriptGenerationTest, EscapingTable)
{
    // A CR LF pair becomes the short escapes, while a lone CR or LF becomes a decimal escape of
    // three digits. The digits matter: Lua reads up to three of them, so a line feed followed by 9
    // written as "\109" would be the letter m, whereas "\0109" is a line feed and a 9. Long
    // brackets stay as they are, having no meaning inside a quoted string.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b", "a\\\\b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"it's", "it\\'s"},
        {"one\r\ntwo", "one\\r\\ntwo"},
        {"tab\there", "tab\\there"},
        {std::string("bell\a"), "bell\\a"},
        {std::string("back\b"), "back\\b"},
        {"lone\rcr", "lone\\013cr"},
        {"lone\nlf", "lone\\010lf"},
        {"\n9", "\\0109"},
        {"\\999", "\\\\999"},
        {"]]", "]]"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(CNewProjectWizard::EscapeLuaString(text), escaped) << text;
}

TEST_F(WizardScriptGenerationTest, TokensMatchWithoutRegardToCaseAndQuoteOnRequest)
{
    std::string script = "a = \"__qm_insert_download_password__\"; b = __QM_INSERT_TARGET_VALUE__; "
                         "c = __Qm_Insert_Target_Value__";
    // The token already stands between quotes in the script, so the last argument is false and
    // just the content is escaped. The next call passes true, as its token stands bare and needs
    // quotes to become a string; both spellings of it are replaced.
    CNewProjectWizard::ReplaceTokenEscaped(&script, "__QM_INSERT_DOWNLOAD_PASSWORD__", "p\\w\"d", false);
    CNewProjectWizard::ReplaceTokenEscaped(&script, "__QM_INSERT_TARGET_VALUE__", "1.0.0.0", true);
    EXPECT_EQ(script, "a = \"p\\\\w\\\"d\"; b = \"1.0.0.0\"; c = \"1.0.0.0\"");
    CNewProjectWizard::ReplaceToken(nullptr, "x", "y"); // no script: nothing happens
}

TEST_F(WizardScriptGenerationTest, ComparisonForEachValueType)
{
    const std::tuple<int, std::string, std::string> cases[] = {
        {0, "1.0.0.0", "g_TargetVersion = \"1.0.0.0\";"},
        {1, "2024-05-06T14:03:09", "g_TargetDate = \"2024-05-06T14:03:09\";"},
        {2, "0", "g_TargetCRC = 0;"},
        {2, "4294967295", "g_TargetCRC = 4294967295;"},
        // A CRC target that is no number is never inserted as code.
        {2, "0; os.exit()", "g_TargetCRC = \"0; os.exit()\";"},
    };
    for (const auto& [type, target, expected] : cases) {
        // The marker sits in an indented comment line with a CR LF end, and the script is made
        // anew for each case because the call uses the marker up.
        std::string script = "\t-- <<QM_INSERT_VERSION_COMPARISON>>\r\n";
        m_answers.m_strTargetValue = target;
        m_wizard.InsertVersionComparison(
            &script, m_doc->Environment().Folders().m_strProjectWizardFolder, type, m_answers);
        EXPECT_NE(script.find(expected), std::string::npos) << script;
        EXPECT_EQ(script.find("__QM_INSERT"), std::string::npos) << script;
        EXPECT_EQ(LuaCompileError(script), "");
    }
    // Value type 3 has no comparison, so the script comes back unchanged with its marker still in
    // it.
    std::string untouched = "-- <<QM_INSERT_VERSION_COMPARISON>>";
    m_wizard.InsertVersionComparison(
        &untouched, m_doc->Environment().Folders().m_strProjectWizardFolder, 3, m_answers);
    EXPECT_EQ(untouched, "-- <<QM_INSERT_VERSION_COMPARISON>>");
}

TEST_F(WizardScriptGenerationTest, FtpPatchPasswordIsEscapedWithoutQuotes)
{
    // The variables go to the top level and the download code into the if block, as the two
    // markers stand in the dialog and silent templates.
    Server() = "-- <<QM_INSERT_DOWNLOAD_VARS>>\r\nif x then\r\n\t-- <<QM_INSERT_DOWNLOAD_SCRIPT>>\r\nend\r\n";
    m_answers.m_nInterfaceType = 1;
    m_answers.m_nPatchDownloadMethod = 2;
    m_answers.m_strFTPPatchPassword = "a\\b\"c";
    m_wizard.GenerateDownloadScript(m_answers);
    // One pair of quotes around the password shows that none was added to those of the snippet.
    // The value a\b"c appears with its backslash doubled and its quote escaped.
    EXPECT_NE(Server().find("g_DownloadPassword = \"a\\\\b\\\"c\";"), std::string::npos) << Server();
    EXPECT_NE(Server().find("FTP.Download("), std::string::npos);
    EXPECT_EQ(Server().find("__QM_INSERT"), std::string::npos);
    EXPECT_EQ(LuaCompileError(Server()), "");
}

TEST_F(WizardScriptGenerationTest, ClientScriptBySilentFlagAndInterface)
{
    // For interface type 2 the token stays, since GenerateClientScript leaves that script alone;
    // the silent template sets the flag to true itself. The tuples deduce const char* for the
    // literals, so strings of different lengths still give one element type, which the braced list
    // needs.
    for (auto [type, silent, expected] : {std::tuple{0, 1, "true"}, std::tuple{1, 0, "false"},
                                          std::tuple{2, 1, "__QM_INSERT_SILENT_UNTIL_AVAILABLE__"}}) {
        Client() = "s = __QM_INSERT_SILENT_UNTIL_AVAILABLE__;";
        m_answers.m_nInterfaceType = type;
        m_answers.m_bSilentUntilUpdateAvailable = silent;
        m_wizard.GenerateClientScript(m_answers);
        EXPECT_EQ(Client(), std::string("s = ") + expected + ";");
    }
}

TEST_F(WizardScriptGenerationTest, WizardStyleDownloadKeepsOnlyTheChosenScreen)
{
    // The template must be loaded first, as it brings the "Download Patch" list. The list starts
    // with the offer and three download screens; for method 0 the FTP and LAN screens go and two
    // remain.
    ASSERT_TRUE(m_doc->LoadProjectWithProgress(
        m_doc->Environment().Folders().m_strProjectWizardFolder + "\\standard_wizard.rv2", true));
    m_answers.m_nInterfaceType = 0;
    m_answers.m_nPatchDownloadMethod = 0;
    m_wizard.GenerateDownloadScript(m_answers);
    std::vector<std::string> names;
    m_doc->ScreenLists().GetScreenNamesOfList(names, "Download Patch");
    EXPECT_EQ(names, (std::vector<std::string>{"Update Available", "Download File (HTTP)"}));
    // No download answer besides the method is set in this test, so these values come from the
    // defaults of the answers.
    EXPECT_NE(Server().find("g_DownloadURL = \"updates.example.com/patches/patch.exe\";"), std::string::npos);
    EXPECT_NE(Server().find("g_DownloadUseHTTPS = false;"), std::string::npos);
    EXPECT_NE(Server().find("g_DownloadTransferType = MODE_BINARY;"), std::string::npos);
}

TEST_F(WizardScriptGenerationTest, OtherMethodRemovesTheMarkerLinesWhole)
{
    Server() = "-- a\r\n-- <<QM_INSERT_VERSION_DETECTION_VARS>>\r\n-- <<QM_INSERT_DOWNLOAD_VARS>>\r\n"
               "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\r\n-- <<QM_INSERT_VERSION_COMPARISON>>\r\n";
    m_answers.m_nInterfaceType = 2;
    m_answers.m_nVersionIdMethod = 3;
    m_wizard.GenerateServerScript(m_answers);
    // A search with rfind from position 0 matches at the start or not at all. The detection text
    // follows "-- a" directly, which shows that the two variable markers went together with their
    // line ends and left no blank lines. The comparison marker stays, as version method 3 inserts
    // no comparison.
    EXPECT_EQ(Server().rfind("-- a\r\n-- Find the installed version", 0), 0u) << Server();
    EXPECT_TRUE(Server().ends_with("g_UpdateNeeded = false;\r\n-- <<QM_INSERT_VERSION_COMPARISON>>\r\n"));
}

TEST_F(WizardScriptGenerationTest, AMissingSnippetRemovesItsMarkerButKeepsTheLineBreak)
{
    // Points the wizard at a folder without snippets. A snippet that cannot be read counts as
    // empty text, so the marker is replaced by nothing and its line remains as a blank one, unlike
    // the whole-line removal for version method 3.
    m_doc->Environment().Folders().m_strProjectWizardFolder = P("empty wizard folder");
    Server() = "x = 1\r\n-- <<QM_INSERT_VERSION_DETECTION_VARS>>\r\ny = 2\r\n";
    m_answers.m_nVersionIdMethod = 0;
    m_wizard.GenerateServerScript(m_answers);
    EXPECT_EQ(Server(), "x = 1\r\n\r\ny = 2\r\n");
    EXPECT_EQ(CNewProjectWizard::ReadSnippetFile(P("none.lua")), "");
}

TEST_F(WizardScriptGenerationTest, FileInformationDetectionComparesByItself)
{
    const std::tuple<int, std::string> cases[] = {
        {0, "tVersionInfo.FileVersion"}, {1, "tVersionInfo.ProductVersion"},
        {2, "tAttributes.CreationDateISO"}, {3, "tAttributes.WriteDateISO"}, {4, "g_InstalledCRC = File.GetCRC"}};
    for (const auto& [type, expected] : cases) {
        // Written again in each round, because the previous call has filled the markers.
        Server() = "-- <<QM_INSERT_VERSION_DETECTION_VARS>>\r\n-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\r\n";
        m_answers.m_nVersionIdMethod = 1;
        m_answers.m_nFileValueType = type;
        // Type 4 compares a CRC, so its target is a number that can stand unquoted; for the other
        // types any text will do.
        m_answers.m_strTargetValue = type == 4 ? "123" : "x";
        m_wizard.GenerateServerScript(m_answers);
        EXPECT_NE(Server().find(expected), std::string::npos) << Server();
        // The script has no comparison marker of its own, so this also catches one that the
        // detection snippet brought in and that was left unfilled.
        EXPECT_EQ(Server().find("<<QM_INSERT"), std::string::npos) << Server();
        EXPECT_EQ(Server().find("__QM_INSERT"), std::string::npos) << Server();
        EXPECT_EQ(LuaCompileError(Server()), "");
    }
}
