// The import driver end to end on the sample files: its log, its result codes, the saved
// project and the private temporary folder.
#include "tests/support/test_paths.h"
#include "../project/design_doc_fixture.h"
#include "fixture_tool/sample_fixtures.h"
#include "lua_syntax.h"
#include "recording_import_host.h"
#include "foundation/atomic_file.h"
#include "foundation/native_path.h"
#include "foundation/termination_signals.h"
#include "import_v1/language.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/message.h"
#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"
#include "project/design_environment.h"
#include "screens/language_map_list.h"
#include "screens/vyx_language_file.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

class LegacyProjectImporterTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        fs::create_directories(P("in é"));
        fs::create_directories(P("tmp é"));
        std::string error;
        ASSERT_TRUE(CV1SampleFixtures::WriteSamples(P("in é"), GetServerFileKey(), &error)) << error;
        m_doc->Environment().Preferences().m_strTempFilesFolder = P("tmp é");
        m_host.m_answer.m_strClientProject = ClientPath();
        m_host.m_answer.m_strServerFile = ServerPath();
        m_host.m_answer.m_bPasswordProtected = true;
        m_host.m_answer.m_strPassword = CV1SampleFixtures::kServerPassword;
        m_host.m_answer.m_strOutputPath = P("out é/Imported Project.rv2");
        fs::create_directories(P("out é"));
    }

    std::string ClientPath() const { return P(std::string("in é/") + CV1SampleFixtures::kProjectFileName); }
    std::string ServerPath() const { return P(std::string("in é/") + CV1SampleFixtures::kServerFileName); }

    int RunImport(const std::string& client, const std::string& server,
                  const std::function<void(CLegacyProjectImporter&)>& setUp = {})
    {
        CLegacyProjectImporter importer(*m_doc, m_host);
        if (setUp)
            setUp(importer);
        return importer.Import(client, server);
    }
    bool TempFolderEmpty() const { return fs::is_empty(P("tmp é")); }
    std::string LastLine() const { return m_host.m_lines.empty() ? "" : m_host.m_lines.back(); }

    CRecordingImportHost m_host;
};

TEST_F(LegacyProjectImporterTest, CancelOrRefusalChangesNothingAndLogsNothing)
{
    m_host.m_bAcceptDialog = false;
    EXPECT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kNothingChanged);
    m_host.m_bAcceptDialog = true;
    m_host.m_bRelease = false;
    EXPECT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kNothingChanged);
    EXPECT_TRUE(m_host.m_lines.empty());
    EXPECT_TRUE(m_doc->GetPathName().empty());
    EXPECT_EQ(m_host.m_nStepRuns, 0);
}

// What the import cannot mend it names: an output folder of the old Windows machine, and a
// generated script that does not compile, with its place and line.
TEST_F(LegacyProjectImporterTest, DriveOutputFolderAndScriptsThatDoNotCompileAreWarnedAbout)
{
    CLegacyProjectImporter importer(*m_doc, m_host);
    importer.m_client.m_projectInfo.m_strOutputFolder = "C:\\Output";
    importer.ImportProjectData("");
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = "Client Script";
    script->m_strScript = "x = 1;\r\nif x then\r\n";
    m_doc->ClientData().m_aScripts.push_back(std::move(script));
    importer.CheckGeneratedScripts();
    ASSERT_EQ(m_host.m_lines.size(), 3u);
    EXPECT_EQ(m_host.m_lines[1], "WARNING (#1008): The output folder \"C:\\Output\" is a Windows drive "
                                 "path; choose a folder of this system in Build Settings before "
                                 "building.");
    EXPECT_EQ(m_host.m_lines[2].rfind("WARNING (#1007): The script \"Client Scripts: Client Script\" "
                                      "does not compile: Line=3: ", 0),
              0u)
        << m_host.m_lines[2];

    // The sample's own scripts compile: no further warning.
    m_host.m_lines.clear();
    m_doc->ClientData().m_aScripts.pop_back();
    importer.CheckGeneratedScripts();
    EXPECT_TRUE(m_host.m_lines.empty());
}

// The client and server file names of a project written on another system, from the project or
// from the server file's name on this system: one that lost characters is named in a warning,
// since a build stops at it; a Western name stays as it is.
TEST_F(LegacyProjectImporterTest, FileNamesThatLostCharactersAreWarnedOf)
{
    struct Case { const char* clientFile; const char* serverPath; const char* dataFile; const char* serverName; size_t warnings; };
    const Case cases[] = {
        {"Update.exe", "/in/\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7.uif", "Update.cli", "???", 1},   // katakana
        {"Update.exe", "/in/Caf\xC3\xA9.uif", "Update.cli", "Caf\xE9", 0},                           // e acute
        {"Update.exe", "", "??Update.cli", "??Update", 1},
        {"???Update.exe", "", "Update.cli", "Update", 1},
        {"Update.exe", "", "Update.cli", "Update", 0},
    };
    for (const Case& c : cases) {
        m_host.m_lines.clear();
        CLegacyProjectImporter importer(*m_doc, m_host);
        importer.m_client.m_projectInfo.m_strOutputFolder = "Output";
        importer.m_client.m_projectInfo.m_strClientExeName = c.clientFile;
        importer.m_client.m_projectInfo.m_strDataFileName = c.dataFile;
        importer.ImportProjectData(c.serverPath);
        EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strSvrShortName, c.serverName) << c.serverPath;
        size_t warnings = 0;
        for (const std::string& line : m_host.m_lines)
            warnings += line.find("(#1012)") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.warnings) << c.clientFile << " " << c.serverPath << " " << c.dataFile;
    }
}

TEST_F(LegacyProjectImporterTest, ProjectDataTakesTheCustomIcon)
{
    CLegacyProjectImporter importer(*m_doc, m_host);
    importer.m_client.m_projectInfo.m_bUseCustomIcon = 1;
    importer.m_client.m_projectInfo.m_strCustomIconFile = "%SrcDir%\\Icons\\product.ico";
    importer.ImportProjectData("");
    const CRVWindowSettings& window = m_doc->ClientData().m_WindowSettings;
    EXPECT_EQ(window.m_bUseCustomIcon, 1u);
    EXPECT_EQ(window.m_strCustomIcon, "%SrcDir%\\Icons\\product.ico");

    importer.m_client.m_projectInfo.m_bUseCustomIcon = 0;
    importer.m_client.m_projectInfo.m_strCustomIconFile.clear();
    importer.ImportProjectData("");
    EXPECT_EQ(window.m_bUseCustomIcon, 0u);
    EXPECT_EQ(window.m_strCustomIcon, "");
}

TEST_F(LegacyProjectImporterTest, DialogStartsWithTheOpenedFile)
{
    m_host.m_bAcceptDialog = false;
    RunImport(ClientPath(), "");
    EXPECT_EQ(m_host.m_shown.m_strClientProject, ClientPath());
    EXPECT_EQ(m_host.m_shown.m_strServerFile, "");
    RunImport("", ServerPath());
    EXPECT_EQ(m_host.m_shown.m_strClientProject, "");
    EXPECT_EQ(m_host.m_shown.m_strServerFile, ServerPath());
    EXPECT_EQ(m_host.m_shown.m_strPassword, "");
}

TEST_F(LegacyProjectImporterTest, SampleImportsAndSavesAsANewProject)
{
    ASSERT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kImported) << LastLine();
    const std::string output = m_host.m_answer.m_strOutputPath;
    const std::vector<std::string> expected = {
        "Starting project import...",
        "Reading Ravolin 1.0 client project file: " + ClientPath(),
        "Reading Ravolin 1.0 server file: " + ServerPath(),
        "Decrypting server file: " + ServerPath(),
        "Importing languages",
        "Importing Session Variables...",
        "Importing Custom Variables...",
        "Importing project data",
        "WARNING (#1008): The output folder \"C:\\Sample Output\" is a Windows drive path; choose "
        "a folder of this system in Build Settings before building.",
        "Importing client data",
        "Importing Server File Locations",
        "Please remember to rename the Ravolin Servers.",
        "Importing screens",
        "Importing versions...",
        "Saving Ravolin project file: " + output,
        "Writing the import log: " + P("out é/Imported Project import log.txt"),
    };
    EXPECT_EQ(m_host.m_lines, expected);
    EXPECT_EQ(Read("out é/Imported Project import log.txt"), m_host.Log());
    EXPECT_EQ(m_host.m_nStepRuns, 1);
    EXPECT_TRUE(fs::is_regular_file(output));
    EXPECT_EQ(m_doc->GetPathName(), output);
    EXPECT_TRUE(TempFolderEmpty());
    for (const std::string& line : m_host.m_lines)
        EXPECT_EQ(line.find(CV1SampleFixtures::kServerPassword), std::string::npos);

    // Opened from a ".rvp", the short name comes from the data file name.
    v1::CClientProjectFile sample;
    CV1SampleFixtures::FillProject(sample);
    const std::string& dataFile = sample.m_projectInfo.m_strDataFileName;
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strSvrShortName,
              dataFile.substr(0, dataFile.rfind('.')));
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strCliFilename,
              sample.m_projectInfo.m_strClientExeName);
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strCliFolder,
              sample.m_projectInfo.m_strOutputFolder);

    // Every generated script is Lua; the versions got scripts of their own.
    for (const char* name : {"Client Script", "Server Script", "2.0", "1.0"}) {
        const CQMEvent* script = m_doc->Scripts().FindScript(name);
        ASSERT_NE(script, nullptr) << name;
        EXPECT_EQ(LuaSyntaxError(script->m_strScript), "") << name << "\n" << script->m_strScript;
    }
    EXPECT_EQ(m_doc->Scripts().FindScript("2.0")->m_strScript, "-- This is the latest version");
    std::vector<std::string> titles;
    m_doc->ClientData().GetUpdateServerTitles(titles);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "HTTP Server 01"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "FTP Server 01"), titles.end());

    // The saved project opens and saves to the same bytes again.
    ASSERT_TRUE(m_doc->LoadProject(output));
    ASSERT_TRUE(m_doc->OnSaveDocument(P("out é/Second.rv2")));
    EXPECT_EQ(Read("out é/Imported Project.rv2"), Read("out é/Second.rv2"));
}

// The sample with a French default language and English, each with its Next button and the welcome
// screen's title, written to in é/French.rvp; its path.
std::string WriteFrenchProject(const std::string& client)
{
    v1::CClientProjectFile project;
    CV1SampleFixtures::FillProject(project);
    project.m_lstLanguages.clear();
    for (auto [id, isDefault, next, title] : {std::tuple{12u, 1u, "Suivant >", "Bienvenue \xE0 %ProductName%"},
                                              std::tuple{9u, 0u, "Next >", "Welcome to %ProductName%"}}) {
        auto language = std::make_unique<v1::CLanguage>();
        language->m_nLanguageID = id;
        language->m_bDefault = isDefault;
        language->m_lstMessages.push_back(std::make_unique<v1::CMessage>("Buttons", "MSG_BUTTON_NEXT", next));
        language->m_lstMessages.push_back(std::make_unique<v1::CMessage>("Titles", "MSG_WELCOME_TITLE", title));
        project.m_lstLanguages.push_back(std::move(language));
    }
    EXPECT_TRUE(WriteFileAtomic(client, project.Store()));
    return client;
}

// A French project imports with its French texts in the screens, with no warning that the
// language is left out, and keeps them when the saved project is opened again.
TEST_F(LegacyProjectImporterTest, FrenchProjectImportsWithItsFrenchTexts)
{
    const std::string client = WriteFrenchProject(P("in é/French.rvp"));
    m_host.m_answer.m_strClientProject = client;
    ASSERT_EQ(RunImport(client, ServerPath()), ILegacyProjectImporter::kImported) << LastLine();
    for (const std::string& line : m_host.m_lines)
        EXPECT_EQ(line.find("#1009"), std::string::npos) << line;

    auto frenchTexts = [this] {
        std::vector<std::string> texts;
        m_doc->ForEachProjectScreen([&texts](CVYXScreenBase& screen) {
            for (const auto& table : screen.GetLanguageFiles()) {
                if (table->m_Language.m_nPrimary != 12)
                    continue;
                for (const char* id : {"IDS_CTRL_BUTTON_NEXT", "IDS_WINDOW_TITLE"})
                    if (const CVYXMessageID* message = table->FindMessage(id))
                        texts.push_back(message->m_strText);
            }
        });
        return texts;
    };
    const std::vector<std::string> imported = frenchTexts();
    EXPECT_NE(std::find(imported.begin(), imported.end(), "Suivant >"), imported.end());
    EXPECT_NE(std::find(imported.begin(), imported.end(), "Bienvenue \xE0 %ProductName%"), imported.end());
    ASSERT_EQ(m_doc->Languages().List().size(), 2u);
    EXPECT_EQ(m_doc->Languages().List().front()->m_strName, "French");
    EXPECT_EQ(m_doc->Languages().List().front()->m_bDefault, 1);

    ASSERT_TRUE(m_doc->LoadProject(m_host.m_answer.m_strOutputPath));
    EXPECT_EQ(frenchTexts(), imported);
}

// A default language the installation has no messages file for gets one in the user's languages
// folder, English's messages with the project's own button texts; the program finds it when it
// starts again. A file of that name already there is kept as it is, and the import warns.
TEST_F(LegacyProjectImporterTest, DefaultLanguageWithoutMessagesFileGetsOneOfItsOwnTexts)
{
    const fs::path folder = CDesignEnvironment::UserLocalDataFolder("Languages");
    const fs::path french = folder / "French.xml";
    for (bool taken : {true, false}) {
        fs::remove_all(folder);
        if (taken) {
            fs::create_directories(folder);
            ASSERT_TRUE(WriteFileAtomic(french, "not a messages file"));
        }
        const size_t first = m_host.m_lines.size();
        const std::string client = WriteFrenchProject(P("in é/French.rvp"));
        m_host.m_answer.m_strClientProject = client;
        ASSERT_EQ(RunImport(client, ServerPath()), ILegacyProjectImporter::kImported) << LastLine();
        size_t warnings = 0;
        for (size_t i = first; i < m_host.m_lines.size(); ++i)
            warnings += m_host.m_lines[i].find("(#1011)") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, taken ? 1u : 0u) << taken;
        if (taken) {
            std::string kept;
            ASSERT_TRUE(ReadFileBytes(french, kept));
            EXPECT_EQ(kept, "not a messages file");
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                << "a temporary file is left";
            continue;
        }
        CVYXLanguageFile table;
        ASSERT_TRUE(CLanguageMapList::LoadMessageFile(french.string(), &table));
        EXPECT_EQ(table.m_Language.m_nPrimary, 12);
        ASSERT_NE(table.FindMessage("IDS_CTRL_BUTTON_NEXT"), nullptr);
        EXPECT_EQ(table.FindMessage("IDS_CTRL_BUTTON_NEXT")->m_strText, "Suivant >");
        ASSERT_NE(table.FindMessage("IDS_CTRL_BUTTON_CANCEL"), nullptr);
        EXPECT_EQ(table.FindMessage("IDS_CTRL_BUTTON_CANCEL")->m_strText, "Cancel");
        CDesignEnvironment restarted;
        const CVYXLanguageMap* known = restarted.LanguageMaps().FindLanguage(12, {});
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(ToNativePath(known->m_strMsgFile), french);
    }
}

// A stored byte text made a UTF-16 one: the marker's length and bytes become the wide mark, the
// length in characters and the little-endian units.
void MakeWide(std::string& bytes, const std::string& marker, const std::u16string& text)
{
    const std::string stored = std::string(1, static_cast<char>(marker.size())) + marker;
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos) << marker;
    std::string wide = "\xFF\xFE\xFF" + std::string(1, static_cast<char>(text.size()));
    for (char16_t unit : text) {
        wide += static_cast<char>(unit & 0xFF);
        wide += static_cast<char>(unit >> 8);
    }
    bytes.replace(at, stored.size(), wide);
}

// Texts stored as UTF-16 with characters Windows-1252 lacks, and a Japanese language whose texts
// were written in its own code page (Shift-JIS): each text that lost characters is a numbered
// warning naming it by where it is, a password by its field alone (a pair of surrogates is one
// character in it as everywhere); texts that came through whole are not; the end of the import
// says how many texts lost characters.
TEST_F(LegacyProjectImporterTest, TextsThatLostCharactersInTheAnsiCodePageAreNamedAndCounted)
{
    v1::CClientProjectFile project;
    CV1SampleFixtures::FillProject(project);
    project.m_projectInfo.m_strProductName = "@PRODUCT@";
    project.m_projectInfo.m_strCompanyName = "@COMPANY@";
    project.m_lstScreens.front()->m_lstMessages.front()->m_strText = "@SCREEN@";
    project.m_lstVariables.front()->m_strDefault = "@VARIABLE@";
    project.m_lstServerLocations.back()->m_strPassword = "@PASSWORD@";
    auto japanese = std::make_unique<v1::CLanguage>();
    japanese->m_nLanguageID = 17;
    japanese->m_lstMessages.push_back(std::make_unique<v1::CMessage>("Buttons", "Next", "\x8E\x9F\x82\xD6 >"));
    japanese->m_lstMessages.push_back(std::make_unique<v1::CMessage>("Buttons", "Back", "< Back"));
    project.m_lstLanguages.push_back(std::move(japanese));
    std::string bytes = project.Store();
    MakeWide(bytes, "@PRODUCT@", u"\u30ED\u30B1\u30C3\u30C8 Pro");           // four Japanese letters
    MakeWide(bytes, "@COMPANY@", u"Soci\u00E9t\u00E9");                          // all in Windows-1252
    MakeWide(bytes, "@SCREEN@", u"\u0645\u0631\u062D\u0628\u0627 %ProductName%"); // five Arabic letters
    MakeWide(bytes, "@VARIABLE@", u"\U0001F600 1.0");                             // one pair of surrogates
    MakeWide(bytes, "@PASSWORD@", u"\U0001F600 key");
    const std::string client = P("in é/Lost.rvp");
    ASSERT_TRUE(WriteFileAtomic(client, bytes));
    m_host.m_answer.m_strClientProject = client;

    CLegacyProjectImporter importer(*m_doc, m_host);
    ASSERT_EQ(importer.Import(client, ServerPath()), ILegacyProjectImporter::kImported) << LastLine();
    EXPECT_EQ(importer.GetLostTextCount(), 5);
    std::vector<std::string> warnings;
    for (const std::string& line : m_host.m_lines) {
        if (line.find("(#1010)") != std::string::npos)
            warnings.push_back(line);
    }
    const std::string lost = " in the conversion to the ANSI code page (Windows-1252).";
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "WARNING (#1010): The project information: the text \"<U+30ED><U+30B1><U+30C3><U+30C8> Pro\" "
                            "lost 4 characters" + lost,
                            "WARNING (#1010): Screen 1 of the screen list: the text \"<U+0645><U+0631><U+062D><U+0628>"
                            "<U+0627> %ProductName%\" lost 5 characters" + lost,
                            "WARNING (#1010): Message 1 of the language Japanese (code page 932): the text "
                            "\"<U+6B21><U+3078> >\" lost 2 characters" + lost,
                            "WARNING (#1010): Variable 1 of the variable list: the text \"<U+1F600> 1.0\" lost 1 "
                            "character" + lost,
                            "WARNING (#1010): Update server 2 of the server list: the password lost 1 character" + lost,
                        }));
    EXPECT_EQ(LastLine(), "5 texts lost characters in the conversion to the ANSI code page (Windows-1252); the import "
                          "log names them.");
    EXPECT_EQ(m_doc->SessionVars().Expand("%ProductName%"), "???? Pro");
}

// The steps fill a document of their own on their thread: the open document, its script tabs and
// the screens panes are left alone until the steps have ended, and only the caller's thread then
// replaces the open project with the imported one.
TEST_F(LegacyProjectImporterTest, StepsFillADocumentOfTheirOwnAndTheOpenOneTakesItAfterwards)
{
    CFakeDesignView view;
    DesignDocTest::m_host.m_pView = &view;
    // The view goes with this test; the document, which closes its tabs as it goes, outlives it.
    struct SUnsetView {
        CFakeDocHost& host;
        ~SUnsetView() { host.m_pView = nullptr; }
    } unsetView{DesignDocTest::m_host};
    ASSERT_TRUE(m_doc->DoSave(P("Before.rv2"), true));
    view.OpenAll(m_doc->ClientData().m_aScripts);
    ASSERT_FALSE(view.m_aTabs.empty());
    const std::string before = Read("Before.rv2");
    const int reloads = m_designer.m_nReloads;
    const std::thread::id caller = std::this_thread::get_id();
    bool checked = false;
    m_host.m_whenStepsEnd = [&] {
        checked = true;
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(m_doc->GetPathName(), P("Before.rv2"));
        EXPECT_EQ(view.m_aTabs.size(), m_doc->ClientData().m_aScripts.size());
        EXPECT_EQ(m_designer.m_nReloads, reloads);
        EXPECT_EQ(m_doc->Scripts().FindScript("2.0"), nullptr);
    };
    ASSERT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kImported) << LastLine();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(view.m_aTabs.empty());
    EXPECT_GT(m_designer.m_nReloads, reloads);
    EXPECT_EQ(m_doc->GetPathName(), m_host.m_answer.m_strOutputPath);
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_NE(m_doc->Scripts().FindScript("2.0"), nullptr);
    EXPECT_EQ(m_doc->Scripts().FindScript("2.0")->m_strScript, "-- This is the latest version");
    // The project open before is as it was saved; the new one's file is what the document holds.
    EXPECT_EQ(Read("Before.rv2"), before);
    ASSERT_TRUE(m_doc->OnSaveDocument(P("out é/Again.rv2")));
    EXPECT_EQ(Read("out é/Again.rv2"), Read("out é/Imported Project.rv2"));
}

// A termination signal during the import (the program is ending) stops it at the next step: no
// project file is written, and the open project stays as it was rather than taking half of one.
TEST_F(LegacyProjectImporterTest, ASignalStopsTheImportAndNothingHalfMadeIsWrittenOrTaken)
{
    ASSERT_TRUE(m_doc->DoSave(P("Before.rv2"), true));
    for (const char* line : {"Starting project import...", "Importing screens", "Importing versions...",
                             "Saving Ravolin project file"}) {
        SCOPED_TRACE(line);
        CTerminationSignals::Install();
        m_host.m_onLine = [line](const std::string& logged) {
            if (logged.rfind(line, 0) == 0)
                std::raise(SIGTERM);
        };
        EXPECT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kInterrupted) << LastLine();
        CTerminationSignals::Reset();
        EXPECT_EQ(LastLine(), "Import stopped: Ravolin is ending. Nothing was saved.");
        EXPECT_FALSE(fs::exists(P("out é/Imported Project.rv2")));
        EXPECT_TRUE(fs::is_empty(P("out é")));
        EXPECT_EQ(m_doc->GetPathName(), P("Before.rv2"));
        EXPECT_EQ(m_doc->Scripts().FindScript("2.0"), nullptr);
    }
    m_host.m_onLine = nullptr;
    EXPECT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kImported) << LastLine();
}

// A project converted whole whose save fails stays open, modified and untitled, so nothing of it
// is lost: closing asks to save it.
TEST_F(LegacyProjectImporterTest, ConvertedProjectThatCannotBeSavedStaysOpenAndModified)
{
    m_host.m_answer.m_strOutputPath = P("no folder/x.rv2");
    ASSERT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kSaveFailed);
    EXPECT_FALSE(fs::exists(P("no folder")));
    EXPECT_EQ(m_doc->GetTitle(), "Untitled");
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_NE(m_doc->Scripts().FindScript("2.0"), nullptr);
    ASSERT_TRUE(m_doc->DoSave(P("out é/Kept.rv2"), true));
    EXPECT_TRUE(fs::is_regular_file(P("out é/Kept.rv2")));
}

TEST_F(LegacyProjectImporterTest, ShortNameFollowsTheServerFileActuallyRead)
{
    // Opened as "myproduct.uif", the dialog then chose the sample server file.
    ASSERT_EQ(RunImport("", P("in é/myproduct.uif")), ILegacyProjectImporter::kImported) << LastLine();
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strSvrShortName, "Sample Server");
}

TEST_F(LegacyProjectImporterTest, FailuresLogOneNumberedErrorAndLeaveNoTemporaryFile)
{
    Write("in é/garbage.rvp", "not a project");
    Write("in é/directory.uif/x", "");
    ASSERT_TRUE(CServerFileContainer::Write(P("in é/bad data.uif"), "xx", GetServerFileKey()));
    ASSERT_TRUE(CServerFileContainer::Write(P("in é/other key.uif"), "xx", GetServerFileKey() + "x"));
    const std::string library = P("none/rv1imp.so");
    const std::string zipPlugin = TestBuildPath("zip_plugins") + "/zip.lmd";
    struct Case {
        const char* name;
        std::function<void(CLegacyImportChoice&)> choose;
        std::string converter;
        int code;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"client missing", [&](auto& c) { c.m_strClientProject = P("in é/none.rvp"); }, "", 10,
         "ERROR (#10): Failed to open file: " + P("in é/none.rvp") + " (No such file or directory)"},
        {"client unreadable", [&](auto& c) { c.m_strClientProject = P("in é/garbage.rvp"); }, "", 11,
         "ERROR (#11): Failed to serialize file data ("},
        {"server missing", [&](auto& c) { c.m_strServerFile = P("in é/none.uif"); }, "", 10,
         "ERROR (#10): Failed to open file: " + P("in é/none.uif") + " (No such file or directory)"},
        {"server is a folder", [&](auto& c) { c.m_strServerFile = P("in é/directory.uif"); }, "", 10,
         "ERROR (#10): Failed to open file: " + P("in é/directory.uif") + " (Is a directory)"},
        {"server data unreadable", [&](auto& c) { c.m_strServerFile = P("in é/bad data.uif"); }, "", 11,
         "ERROR (#11): Failed to serialize file data ("},
        {"wrong server file key", [&](auto& c) { c.m_strServerFile = P("in é/other key.uif"); }, "", 10,
         "ERROR (#10): Failed to open file: " + P("in é/other key.uif") +
             " (converter result 2: not a zip archive: a damaged file, or a wrong server file key)"},
        {"password not ticked", [](auto& c) { c.m_bPasswordProtected = false; }, "", 30,
         "ERROR (#30): Incorrect password."},
        {"password case differs", [](auto& c) { c.m_strPassword = "sample password"; }, "", 30,
         "ERROR (#30): Incorrect password."},
        {"library missing", {}, library, 20, "ERROR (#20): Failed to load helper DLL: " + library},
        {"export missing", {}, zipPlugin, 21, "ERROR (#21): Failed to load function."},
        {"save fails", [&](auto& c) { c.m_strOutputPath = P("no folder/x.rv2"); }, "", 6,
         "ERROR (#6): Failed to save doument: " + P("no folder/x.rv2")},
    };
    const CLegacyImportChoice sample = m_host.m_answer;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_host.m_lines.clear();
        m_host.m_answer = sample;
        if (test.choose)
            test.choose(m_host.m_answer);
        int code = RunImport(ClientPath(), "", [&](CLegacyProjectImporter& importer) {
            importer.SetConverterLibraryPath(test.converter);
        });
        EXPECT_EQ(code, test.code);
        EXPECT_EQ(LastLine().substr(0, test.line.size()), test.line);
        EXPECT_EQ(std::count_if(m_host.m_lines.begin(), m_host.m_lines.end(),
                                [](const std::string& l) { return l.rfind("ERROR", 0) == 0; }),
                  1);
        EXPECT_TRUE(TempFolderEmpty());
        EXPECT_EQ(m_doc->GetTitle(), "Untitled");
    }
}

TEST_F(LegacyProjectImporterTest, UnprotectedServerFileIgnoresTheTypedPassword)
{
    v1::CServerDataFile data;
    CV1SampleFixtures::FillServerData(data);
    data.m_bPasswordProtected = 0;
    ASSERT_TRUE(CServerFileContainer::Write(ServerPath(), data.Store(), GetServerFileKey()));
    m_host.m_answer.m_strPassword = "anything";
    EXPECT_EQ(RunImport(ClientPath(), ""), ILegacyProjectImporter::kImported) << LastLine();
}

TEST_F(LegacyProjectImporterTest, ProjectScriptsAreFoundIgnoringCase)
{
    CLegacyProjectImporter importer(*m_doc, m_host);
    EXPECT_EQ(importer.SetProjectScript("no such script", "x = 1"), CLegacyProjectImporter::kNoSuchScript);
    EXPECT_EQ(importer.AppendProjectScript("no such script", "x = 1"), CLegacyProjectImporter::kNoSuchScript);
    ASSERT_EQ(importer.SetProjectScript("client script", "a = 1"), 0);
    ASSERT_EQ(importer.AppendProjectScript("CLIENT SCRIPT", "b = 2"), 0);
    EXPECT_EQ(m_doc->Scripts().FindScript("Client Script")->m_strScript, "a = 1\r\nb = 2");
}

} // namespace
