#include "tests/support/test_paths.h"
#include "design_doc_fixture.h"

#include "foundation/archive.h"
#include "foundation/native_path.h"
#include "foundation/temp_beside.h"
#include "foundation/unique_fd.h"
#include "foundation/xml_file_preload.h"
#include "project/end_of_session_copy.h"
#include "project/global_include_lua_file.h"
#include "project/screen_lists_ahead.h"
#include "tests/support/file_size_limit.h"
#include "tests/project/test_design_doc.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool IsReadOnly(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

} // namespace

// ---- construction and new projects ----

TEST_F(DesignDocTest, ConstructionSetsTheDocumentAndLoadsTheInstallation)
{
    EXPECT_EQ(m_doc->Environment().Folders().m_strProgramFolder, TestSourceDir() + "/data");
    EXPECT_EQ(m_doc->Environment().Folders().m_strThemesFolder, TestSourceDir() + "/data\\Themes");
    EXPECT_EQ(m_doc->Environment().Folders().m_strProgramVersion, "3.0.0.0");
    EXPECT_GT(m_doc->Environment().ActionTemplates().GetCount(), 0);
    EXPECT_FALSE(m_doc->Environment().LanguageMaps().GetLanguages().empty());
    EXPECT_NE(m_doc->Environment().Themes().FindTheme("Ravolin Default"), nullptr);
    EXPECT_EQ(m_doc->SessionVars().GetDefaultsFilePath(),
              TestSourceDir() + "/data\\Data\\_default_session_vars.xml");
    EXPECT_FALSE(m_doc->IsBuildRunning());

    m_doc.reset();
}

TEST_F(DesignDocTest, AMissingLanguageMapIsReportedWithTheListsErrorAsCaption)
{
    m_doc.reset();
    m_context->SetInstallFolder(P("empty_install"));
    CTestDesignDoc doc;
    ASSERT_FALSE(m_notifier.m_shownMessages.empty());
    EXPECT_TRUE(std::any_of(m_notifier.m_shownMessages.begin(), m_notifier.m_shownMessages.end(),
                            [](const CRecordingNotifier::Message& m) {
                                return m.text == "Failed to Read Language Map" &&
                                       m.caption == "File not found";
                            }));
    EXPECT_TRUE(std::any_of(m_notifier.m_shownMessages.begin(), m_notifier.m_shownMessages.end(),
                            [](const CRecordingNotifier::Message& m) {
                                return m.text == "Failed to initialize action templates.";
                            }));
}

TEST_F(DesignDocTest, ADocumentGivenAnEnvironmentSharesItAndLoadsNothingAgain)
{
    // An installation with nothing in it is reported on every load.
    m_context->SetInstallFolder(P("empty_install"));
    CDesignDoc apart(m_doc->Environment(), CDesignDoc::ERole::kApart);
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
    EXPECT_EQ(&apart.Environment(), &m_doc->Environment());
    EXPECT_EQ(apart.GetProgramFolder(), TestSourceDir() + "/data");
    EXPECT_EQ(apart.GetThemeList(), m_doc->GetThemeList());
}

TEST_F(DesignDocTest, ANewProjectHasTheDefaultContent)
{
    ASSERT_TRUE(m_context->WriteProfileString("Preferences", "LastAuthor", "Ann"));
    ASSERT_TRUE(m_context->WriteProfileString("Preferences", "LastCompany", "Acme"));
    m_host.m_bMainWindow = true;
    ASSERT_TRUE(m_doc->OnNewDocument());

    EXPECT_EQ(m_doc->GetPathName(), "");
    EXPECT_EQ(m_doc->GetTitle(), "Untitled");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);
    EXPECT_EQ(m_host.m_nAutosaveMinutes, m_doc->Environment().Preferences().m_nAutoSaveInterval);

    const CProjectData& data = m_doc->ProjectData();
    EXPECT_EQ(data.m_strProjFileDesc, "New Project");
    EXPECT_EQ(data.m_strProjFileAuthor, "Ann");
    EXPECT_EQ(data.m_strProjFileCopyright, "Copyright 2007 Acme");
    EXPECT_EQ(data.m_strProjFileCreatedVer, "3.0.0.0");
    EXPECT_EQ(data.m_strProjFileSavedVer, "");

    ASSERT_EQ(m_doc->IncludeList().GetFiles().size(), 1u);
    EXPECT_EQ(m_doc->IncludeList().GetFiles()[0]->m_nRequired, 1);
    EXPECT_EQ(m_doc->IncludeList().GetFiles()[0]->m_strFilename,
              "#RVDIR#\\Includes\\Scripts\\_RV20_Global_Functions.lua");

    ASSERT_EQ(m_doc->ClientData().m_aScreenLists.size(), 1u);
    EXPECT_EQ(ClientList().m_strName, "Client Screens");
    EXPECT_EQ(ClientList().m_bExpanded, 1u);
    ASSERT_EQ(m_doc->ServerData().m_aScreenLists.size(), 1u);
    EXPECT_EQ(ServerList().m_strName, "Server Screens");
    EXPECT_EQ(ServerList().m_bExpanded, 0u);

    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    EXPECT_EQ(m_doc->Languages().List()[0]->m_strName, "English");
    EXPECT_EQ(m_doc->Languages().List()[0]->m_bDefault, 1);
    EXPECT_NE(m_doc->SessionVars().Find("%ProductName%"), nullptr);
}

// ---- round trip ----

TEST_F(DesignDocTest, ASavedProjectOpenedAndSavedAgainIsByteIdentical)
{
    AddScreen(ClientList(), "Welcome", "Dialog.Message(\"a < b & c\");");
    AddScreen(ServerList(), "Finish", "Application.Exit(0);");
    m_doc->ServerData().m_aScripts.push_back(std::make_unique<CQMEvent>());
    m_doc->ServerData().m_aScripts.back()->m_strName = "Script 01";
    m_doc->ServerData().m_aScripts.back()->m_strScript = "x = 1\r\n";
    m_doc->SessionVars().SetVar("%ProductName%", "Widget \xE9", 10);
    m_doc->ClientData().m_aPluginNames.push_back("Sub\\Example.lmd");
    m_doc->Languages().RefreshScreenLanguageTexts();

    std::string first = P("first.rv2");
    std::string second = P("second.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(first));
    EXPECT_EQ(m_doc->ProjectData().m_strProjFileSavedVer, "3.0.0.0");

    MakeDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(first)) << m_notifier.m_shownMessages.size();
    EXPECT_EQ(m_doc->GetPathName(), first);
    EXPECT_EQ(m_doc->GetTitle(), "first.rv2");
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_TRUE(m_doc->OnSaveDocument(second));

    std::string bytes = Read("first.rv2");
    EXPECT_EQ(Read("second.rv2"), bytes);

    // Opened from a document parsed beforehand (a project named on the command line), with or
    // without its screen lists read ahead, the same.
    using FollowUp = CXmlFilePreload::FollowUp;
    for (const FollowUp& followUp : {FollowUp(), FollowUp(&CScreenListsAhead::Read)}) {
        MakeDocument();
        {
            CXmlFilePreload preload(first, followUp);
            ASSERT_TRUE(m_doc->OnOpenDocument(first));
            CXmlDocument unused;
            EXPECT_FALSE(CXmlFilePreload::Take(first, unused)); // the open took it
        }
        ASSERT_EQ(ClientList().m_aScreens.size(), 1u);
        EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Welcome");
        // Read ahead for no document or by the open itself, the screen is the document's.
        EXPECT_EQ(ClientList().m_aScreens[0]->GetDocument(), m_doc.get());
        ASSERT_TRUE(m_doc->OnSaveDocument(second));
        EXPECT_EQ(Read("second.rv2"), bytes);
    }
    EXPECT_EQ(bytes.rfind("<DocumentData>\r\n<ProductID>{215F30EC-FF33-4a8c-B2D4-22807F2EFFFE}"
                          "</ProductID>\r\n<ProductVersion>3.0.0.0</ProductVersion>\r\n",
                          0),
              0u);
    EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
    EXPECT_NE(bytes.find("Widget \xE9"), std::string::npos);
    EXPECT_TRUE(m_host.m_aRecent.back() == first);
}

// The bytes of a saved project are the file format: a project of every screen kind, with texts
// that need escaping, must save to exactly the bytes pinned in the data folder, and opening and
// saving that file must give them back unchanged.
TEST_F(DesignDocTest, AProjectOfEveryScreenKindSavesToThePinnedBytes)
{
    int kinds = 0;
    for (int32_t type = kScreenStaticText; type <= kScreenCustom; type += 5) {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(type);
        if (!screen)
            continue;
        screen->SetDocument(m_doc.get());
        screen->m_strName = "Kind " + std::to_string(type) + " <\"&'>";
        screen->AddEvent("On Preload", "", "if a < b and c > d then\r\n  x = \"&amp;\";\r\nend\r\n");
        ClientList().m_aScreens.push_back(std::move(screen));
        ++kinds;
    }
    EXPECT_EQ(kinds, 14);
    AddScreen(ServerList(), "Finish \xE9", "Application.Exit(0);");
    m_doc->SessionVars().SetVar("%ProductName%", "Widget & <Co> \xE9", 10);
    m_doc->ProjectData().m_strProjFileAuthor = "A \"B\" & 'C'";
    // What a new project draws at random or from the sandbox's path.
    m_doc->ClientData().m_strEncryptionKey = "486DBD23-B31D-4B1E-8AA1-C3E1A404926B";
    m_doc->ProjectData().m_BuildData.m_strEncKey = "51FF7507-7308-4BBA-A50B-E5918BA3E1B3";
    m_doc->ProjectData().m_BuildData.m_strCliFolder = "#MYDOCUMENTS#\\Ravolin Output";
    m_doc->ProjectData().m_BuildData.m_bCompressExecutable = 1; // as where a compressor is found
    m_doc->Languages().RefreshScreenLanguageTexts();

    fs::copy_file(TestDataDir() + "/every_screen_kind.rv2", P("pinned copy.rv2"));
    const std::string pinned = Read("pinned copy.rv2");
    ASSERT_FALSE(pinned.empty());
    ASSERT_TRUE(m_doc->OnSaveDocument(P("new.rv2")));
    EXPECT_TRUE(Read("new.rv2") == pinned) << "the saved bytes differ from the pinned file";

    MakeDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(P("pinned copy.rv2")));
    ASSERT_TRUE(m_doc->OnSaveDocument(P("saved again.rv2")));
    EXPECT_TRUE(Read("saved again.rv2") == pinned) << "opening and saving changed the bytes";

    // The same with its screen lists read ahead while the document is made, as for a project named
    // on the command line.
    {
        CXmlFilePreload preload(P("pinned copy.rv2"), &CScreenListsAhead::Read);
        MakeDocument();
        ASSERT_TRUE(m_doc->OnOpenDocument(P("pinned copy.rv2")));
    }
    ASSERT_TRUE(m_doc->OnSaveDocument(P("saved again.rv2")));
    EXPECT_TRUE(Read("saved again.rv2") == pinned) << "opening with lists read ahead changed the bytes";
}

// A project in a client language other than the two with standard texts keeps that language's
// texts in every screen when it is opened and saved again: the shipped language map knows every
// language Windows reports. The texts are in the code page such a client uses.
TEST_F(DesignDocTest, ProjectsInOtherClientLanguagesKeepEveryTextThroughOpenAndSave)
{
    struct Case {
        const char* name;
        int32_t primary;
        uint8_t sub;
        std::string text;
        int32_t rtl;
    };
    const Case cases[] = {
        {"French", 0x0C, 1, "Suivant \xE9t\xE9", 0},
        {"Spanish", 0x0A, 3, "Siguiente p\xE1gina", 0},
        {"Japanese", 0x11, 1, "\x8E\x9F\x82\xD6", 0},
        {"Arabic", 0x01, 1, "\xC7\xE1\xCA\xC7\xE1\xED", 1},
    };
    fs::copy_file(TestDataDir() + "/every_screen_kind.rv2", P("pinned copy.rv2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        ASSERT_TRUE(m_doc->OnOpenDocument(P("pinned copy.rv2")));
        const CVYXLanguageMap* known =
            m_doc->Environment().LanguageMaps().FindLanguage(c.primary, {c.sub});
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(known->m_strName, c.name);
        EXPECT_EQ(known->m_bRTL, c.rtl);
        m_doc->Languages().List().push_back(std::make_unique<CVYXLanguageMap>(*known));
        m_doc->Languages().List().back()->m_bDefault = 0;
        m_doc->Languages().RefreshScreenLanguageTexts();
        size_t texts = 0;
        m_doc->ForEachProjectScreen([&](CVYXScreenBase& screen) {
            for (const auto& table : screen.GetLanguageFiles())
                if (table->m_Language.m_nPrimary == c.primary)
                    for (CVYXMessageID& message : table->m_aMessages) {
                        message.m_strText = c.text;
                        ++texts;
                    }
        });
        ASSERT_GT(texts, 100u);
        const std::string file = std::string(c.name) + ".rv2";
        ASSERT_TRUE(m_doc->OnSaveDocument(P(file)));
        const std::string saved = Read(file);

        MakeDocument();
        ASSERT_TRUE(m_doc->OnOpenDocument(P(file)));
        ASSERT_TRUE(m_doc->OnSaveDocument(P("again " + file)));
        const std::string again = Read("again " + file);
        auto count = [&c](const std::string& bytes) {
            size_t found = 0;
            for (size_t at = bytes.find(c.text); at != std::string::npos; at = bytes.find(c.text, at + 1))
                ++found;
            return found;
        };
        EXPECT_GT(count(saved), 100u);
        EXPECT_EQ(count(again), count(saved));
        EXPECT_TRUE(again == saved) << "opening and saving changed the bytes";
    }
}

// The document owns each record once, so its binary form is the same whether or not the archive
// looks for objects written before (the build's copy does not).
TEST_F(DesignDocTest, ThePinnedProjectWritesTheSameBytesWithoutLookingForRepeatedObjects)
{
    fs::copy_file(TestDataDir() + "/every_screen_kind.rv2", P("pinned copy.rv2"));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("pinned copy.rv2")));
    std::string looked;
    {
        CArchive ar(looked);
        m_doc->Serialize(ar);
    }
    std::string once;
    {
        CArchive ar(once);
        ar.SetEachObjectWrittenOnce();
        m_doc->Serialize(ar);
    }
    EXPECT_GT(looked.size(), 10000u);
    EXPECT_TRUE(once == looked) << "the binary forms differ";
}

// An empty file is no project: opened, as from File > Open, it is refused as the command-line build
// refuses it, and the open project stays as it was (a new project under the file's name would be
// saved over it).
TEST_F(DesignDocTest, AnEmptyFileIsRefusedAndTheOpenProjectStays)
{
    ASSERT_TRUE(m_doc->OnSaveDocument(P("good.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("good.rv2")));
    Write("empty.rv2", "");
    m_doc->ProjectData().m_strProjFileDesc = "still open";
    m_doc->SetModifiedFlag();
    EXPECT_FALSE(m_doc->OnOpenDocument(P("empty.rv2")));
    EXPECT_EQ(m_notifier.m_shownMessages,
              (std::vector<CRecordingNotifier::Message>{
                  {"Error Loading Document", "Cannot open \"" + P("empty.rv2") + "\".\nProject file is empty."}}));
    EXPECT_EQ(m_doc->GetPathName(), P("good.rv2"));
    EXPECT_EQ(m_doc->ProjectData().m_strProjFileDesc, "still open");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Read("empty.rv2"), "");
}

// ---- the upgrade of old exit calls ----

TEST_F(DesignDocTest, ScreensOfProjectsSavedBy2010OrOlderGetTheirExitCallsUpgraded)
{
    const std::string upgraded = "Application.Exit(EXIT_REASON_USER_ABORTED)";
    struct Case {
        const char* savedVersion;
        bool upgrades;
    } cases[] = {{"2.0.1.0", true}, {"2.0.1", true}, {"1.9", true},
                 {"", true},        {"2.0.1.1", false}, {"3.0.0.0", false}};
    for (const Case& c : cases) {
        MakeDocument();
        AddScreen(ClientList(), "A", "application.exit(); Application.Exit( ); Application.Exit()");
        AddScreen(ServerList(), "B", "APPLICATION.EXIT()");
        m_doc->ClientData().m_aScripts[0]->m_strScript = "Application.Exit()";
        m_doc->ProjectData().m_strProjFileSavedVer = c.savedVersion;
        ASSERT_TRUE(m_doc->SaveProject(P("old.rv2"), true));

        MakeDocument();
        ASSERT_TRUE(m_doc->OnOpenDocument(P("old.rv2")));
        std::string client = ClientList().m_aScreens[0]->FindEvent("On Preload")->m_strScript;
        std::string server = ServerList().m_aScreens[0]->FindEvent("On Preload")->m_strScript;
        if (c.upgrades) {
            EXPECT_EQ(client, upgraded + "; Application.Exit( ); " + upgraded) << c.savedVersion;
            EXPECT_EQ(server, upgraded) << c.savedVersion;
        } else {
            EXPECT_EQ(client, "application.exit(); Application.Exit( ); Application.Exit()");
            EXPECT_EQ(server, "APPLICATION.EXIT()");
        }
        EXPECT_EQ(m_doc->ClientData().m_aScripts[0]->m_strScript, "Application.Exit()");
        EXPECT_FALSE(m_doc->IsModified());
    }
}

// ---- failed opens and saves ----

TEST_F(DesignDocTest, AFailedOpenLeavesAnUntitledProjectSoSaveCannotOverwriteTheOldFile)
{
    std::string good = P("good.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(good));
    ASSERT_TRUE(m_doc->OnOpenDocument(good));
    std::string before = Read("good.rv2");

    // Readable up to the server data, then the project data is missing.
    std::string broken = before;
    size_t start = broken.find("<ProjectData>");
    size_t end = broken.find("</ProjectData>\r\n");
    ASSERT_NE(start, std::string::npos);
    broken.erase(start, end + 16 - start);
    Write("broken.rv2", broken);

    m_notifier.m_shownMessages.clear();
    EXPECT_FALSE(m_doc->OnOpenDocument(P("broken.rv2")));
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error Loading Document");
    EXPECT_NE(m_notifier.m_shownMessages[0].text.find("ProjectData"), std::string::npos);
    EXPECT_EQ(m_doc->GetPathName(), "");
    EXPECT_EQ(m_doc->GetTitle(), "Untitled");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->ProjectData().m_strProjFileDesc, "New Project");

    // File > Save of an untitled project asks for a path; cancelled, nothing is written.
    EXPECT_FALSE(m_doc->DoSave(m_doc->GetPathName(), true));
    EXPECT_EQ(Read("good.rv2"), before);
}

// A project named where no file dialog checked it (the command line): what cannot be read is
// refused with its path and reason, and the document stays as it was; a readable file opens.
TEST_F(DesignDocTest, NamedProjectThatCannotBeReadIsRefusedWithPathAndReason)
{
    ASSERT_TRUE(m_doc->OnSaveDocument(P("good.rv2")));
    ASSERT_EQ(::mkfifo(P("pipe.rv2").c_str(), 0600), 0);
    std::filesystem::create_directories(P("folder.rv2"));
    Write("empty.rv2", "");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"missing.rv2", "No such file or directory."},
        {"pipe.rv2", "Not a regular file."},
        {"folder.rv2", "Not a regular file."},
        {"empty.rv2", "Project file is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_notifier.m_shownMessages.clear();
        EXPECT_FALSE(m_doc->OpenNamedDocument(P(c.name)));
        EXPECT_EQ(m_notifier.m_shownMessages,
                  (std::vector<CRecordingNotifier::Message>{
                      {"Error Loading Document", "Cannot open \"" + P(c.name) + "\".\n" + c.reason}}));
        EXPECT_EQ(m_doc->GetPathName(), "");
    }
    m_notifier.m_shownMessages.clear();
    EXPECT_TRUE(m_doc->OpenNamedDocument(P("good.rv2")));
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
    EXPECT_EQ(m_doc->GetPathName(), P("good.rv2"));
}

// A save killed on the way leaves its temporary beside the project: the next open removes it (and
// one of the earlier form named after the project), never one that a running save holds.
TEST_F(DesignDocTest, OpeningAProjectRemovesTheTemporariesOfKilledSaves)
{
    ASSERT_TRUE(m_doc->OnSaveDocument(P("good.rv2")));
    CTempBeside held;
    const CUniqueFd heldFd(held.Create(m_root / "other.rv2"));
    ASSERT_GE(heldFd.Get(), 0);
    const std::string stale[] = {std::string(CTempBeside::kPrefix) + "abc123", ".good.rv2.aB3xY9"};
    for (const std::string& name : stale)
        Write(name, "left by a killed save");
    ASSERT_TRUE(m_doc->OnOpenDocument(P("good.rv2")));
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(m_root / name)) << name;
    EXPECT_TRUE(fs::exists(held.GetPath()));
}

TEST_F(DesignDocTest, BadProjectFilesAreReportedWithWhatIsWrong)
{
    std::string good = P("good.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(good));
    std::string text = Read("good.rv2");
    auto without = [&text](const std::string& element) {
        std::string copy = text;
        size_t start = copy.find("<" + element + ">");
        size_t end = copy.find("</" + element + ">\r\n");
        copy.erase(start, end + element.size() + 5 - start);
        return copy;
    };
    std::string lowerId = text;
    lowerId.replace(lowerId.find("4a8c"), 4, "4A8C");
    // A text cut short breaks at its end.
    auto endPlace = [](const std::string& content) {
        const size_t lastBreak = content.rfind('\n');
        const size_t column = content.size() - (lastBreak == std::string::npos ? 0 : lastBreak + 1) + 1;
        return "Line " + std::to_string(std::count(content.begin(), content.end(), '\n') + 1) +
               ", column " + std::to_string(column);
    };
    // Cut where the client data would close: every element before is whole.
    const std::string cut = text.substr(0, text.find("</ClientData>"));
    struct Case {
        std::string name;
        std::string content;
        std::string message;
    } cases[] = {
        {"not_xml", "this is not XML", "Invalid XML file. Line 1, column 16: Element tag not found."},
        {"bad_tag", "<DocumentData>\r\n  <ProductID\r\n", "Invalid XML file. Line 2, column 3: End of tag not found."},
        {"wrong_end", "<DocumentData>\n<a></b>\n</DocumentData>",
         "Invalid XML file. Line 2, column 4: End tag does not correspond to a."},
        {"other_root", "<Project><ProductID>x</ProductID></Project>",
         "Failed to find main document element."},
        {"no_id", "<DocumentData><ClientData/></DocumentData>", "Failed to find ProductID tag."},
        {"id_case", lowerId, "Not a Ravolin project file."},
        {"no_client", without("ClientData"), "The project file has no readable \"ClientData\" element."},
        {"no_server", without("ServerFileData"),
         "The project file has no readable \"ServerFileData\" element."},
        {"no_session_vars", without("RV2SessionVars"),
         "The project file has no readable \"RV2SessionVars\" element."},
        {"cut_short", cut, "Invalid XML file. " + endPlace(cut) + ": Element tag not found."},
    };
    for (const Case& c : cases) {
        Write(c.name + ".rv2", c.content);
        // The same with the file parsed beforehand, as a project named on the command line is,
        // with and without its screen lists read ahead.
        for (const int preloaded : {0, 1, 2}) {
            std::optional<CXmlFilePreload> preload;
            if (preloaded)
                preload.emplace(P(c.name + ".rv2"), preloaded == 2 ? &CScreenListsAhead::Read : nullptr);
            m_notifier.m_shownMessages.clear();
            EXPECT_FALSE(m_doc->OnOpenDocument(P(c.name + ".rv2"))) << c.name;
            ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u) << c.name;
            EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error Loading Document") << c.name;
            EXPECT_EQ(m_notifier.m_shownMessages[0].text,
                      "Cannot open \"" + P(c.name + ".rv2") + "\".\n" + c.message)
                << c.name;
            EXPECT_EQ(m_doc->GetPathName(), "") << c.name;
        }
    }
}

TEST_F(DesignDocTest, AFailedSaveLeavesTheOldFileWholeAndTheDocumentModified)
{
    // Files may not grow past a few bytes, as on a full disk: the write fails while the old
    // file stands, and the message names the file and the reason.
    const std::string name = "old.rv2";
    Write(name, "old project");
    m_doc->SetModifiedFlag();
    {
        CFileSizeLimit limit(64);
        EXPECT_FALSE(m_doc->OnSaveDocument(P(name)));
    }
    EXPECT_EQ(Read(name), "old project");
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error Saving Document");
    EXPECT_EQ(m_notifier.m_shownMessages[0].text,
              "XML save to file failed. Cannot write \"" + P(name) + "\": File too large");
    for (const auto& entry : fs::directory_iterator(m_root))
        EXPECT_NE(entry.path().filename().string().rfind(CTempBeside::kPrefix, 0), 0u) << entry.path();

    m_notifier.m_shownMessages.clear();
    fs::create_directories(m_root / "folder.rv2");
    EXPECT_FALSE(m_doc->OnSaveDocument(P("folder.rv2")));
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].text, "Failed to delete existing file.");
    EXPECT_TRUE(fs::is_directory(m_root / "folder.rv2"));
}

// A character no XML file can hold (a form feed pasted into a script before such pastes were
// refused) is never left out of the file without a word: the save is refused with a message that
// names it and where it is, the old file stays whole and the document keeps the character.
TEST_F(DesignDocTest, ASaveRefusesACharacterTheFileCannotHoldRatherThanDropIt)
{
    const std::string name = "kept.rv2";
    ASSERT_TRUE(m_doc->SaveProject(P(name), false));
    const std::string before = Read(name);
    const struct {
        const char* where;
        std::function<std::string&()> text;
        const char* element;
    } cases[] = {
        {"a project script", [&]() -> std::string& { return m_doc->Scripts().FindScript("Client Script")->m_strScript.Edit(); }, "Script"},
        {"a screen's event script", [&]() -> std::string& { return AddScreen(ClientList(), "Paged", "x = 1").FindEvent("On Preload")->m_strScript.Edit(); }, "Script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::string& text = c.text();
        const std::string kept = text;
        text += "\f-- page two";
        m_notifier.m_shownMessages.clear();
        m_doc->SetModifiedFlag();
        EXPECT_FALSE(m_doc->OnSaveDocument(P(name)));
        EXPECT_EQ(Read(name), before);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_NE(text.find('\f'), std::string::npos);
        ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
        EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error Saving Document");
        EXPECT_EQ(m_notifier.m_shownMessages[0].text,
                  std::string("The character U+000C in \"") + c.element +
                      "\" cannot be stored in an XML file. The project was not saved; please remove the character and save again.");
        text = kept;
    }
    EXPECT_TRUE(m_doc->OnSaveDocument(P(name)));
}

// A file holding a raw control character opens with a notice naming it and where it is; the file
// stays as it was, the character stays in the project, and the save is refused until it goes.
TEST_F(DesignDocTest, OpeningAFileWithARawControlCharacterSaysWhereItIs)
{
    const std::string name = "raw.rv2";
    ASSERT_TRUE(m_doc->SaveProject(P("plain.rv2"), false));
    ASSERT_TRUE(m_doc->SaveProject(P(name), false));
    std::string bytes = Read(name);
    const std::string marker = "<Name>Client Script</Name>";
    const size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, marker.size(), "<Name>Client\x16Script</Name>");
    Write(name, bytes);
    const size_t line = 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));

    m_notifier.m_shownMessages.clear();
    ASSERT_TRUE(m_doc->OnOpenDocument(P(name)));
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Notice");
    EXPECT_EQ(m_notifier.m_shownMessages[0].text,
              "The character U+0016 in \"DocumentData/ClientData/Events/Event/Name\" cannot be stored in an XML file."
              "\nIt is on line " + std::to_string(line) + " of \"" + DisplayPath(P(name)) +
                  "\". The project is open with it, but cannot be saved until it is removed.");
    EXPECT_NE(m_doc->Scripts().FindScript("Client\x16Script"), nullptr);
    EXPECT_EQ(Read(name), bytes);
    EXPECT_FALSE(m_doc->OnSaveDocument(P(name)));
    EXPECT_EQ(Read(name), bytes);

    // The file saved without it opens without a word.
    m_notifier.m_shownMessages.clear();
    ASSERT_TRUE(m_doc->OnOpenDocument(P("plain.rv2")));
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

// A project taken over from another document (an import) travels through its XML form: one that
// holds a character the form cannot hold is not taken without it, and the message names it.
TEST_F(DesignDocTest, TakingAProjectThatHoldsACharacterTheFileCannotHoldNamesIt)
{
    CTestDesignDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.Scripts().FindScript("Client Script")->m_strScript = "a = 1\f";
    m_notifier.m_shownMessages.clear();
    EXPECT_FALSE(m_doc->TakeProjectOf(source));
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0],
              (CRecordingNotifier::Message{"Error Loading Document",
                                           "The character U+000C in \"Script\" cannot be stored in an XML file."}));

    source.Scripts().FindScript("Client Script")->m_strScript = "a = 1";
    m_notifier.m_shownMessages.clear();
    EXPECT_TRUE(m_doc->TakeProjectOf(source));
    EXPECT_EQ(m_doc->Scripts().FindScript("Client Script")->m_strScript, "a = 1");
}

// The document hands itself to every screen it reads, wherever the screen comes from: the project
// file, an undo snapshot, a project taken over from a document apart. The screens then expand
// with this document's variables; the document apart keeps its own screens.
TEST_F(DesignDocTest, ScreensReadIntoTheDocumentAreItsOwn)
{
    auto expectOwnScreens = [this](const std::string& after, size_t expected) {
        size_t count = 0;
        m_doc->ForEachProjectScreen([&](CVYXScreenBase& screen) {
            ++count;
            EXPECT_EQ(screen.GetDocument(), m_doc.get()) << after << ": " << screen.m_strName;
            EXPECT_EQ(screen.ExpandVariables("%Mine%"), "mine") << after << ": " << screen.m_strName;
        });
        EXPECT_EQ(count, expected) << after;
    };
    AddScreen(ClientList(), "Opened");
    AddScreen(ServerList(), "Served");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("own.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("own.rv2")));
    m_doc->SessionVars().SetVar("%Mine%", "mine", 10);
    expectOwnScreens("open", 2);

    AddScreen(ClientList(), "Added");
    m_doc->SaveCheckpoint();
    ClientList().m_aScreens.clear();
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo());
    expectOwnScreens("undo", 3);
    ASSERT_TRUE(m_doc->Redo());
    expectOwnScreens("redo", 1);

    CTestDesignDoc apart(CDesignDoc::ERole::kApart);
    ASSERT_TRUE(apart.OnNewDocument());
    const size_t apartScreens = apart.ClientData().m_aScreenLists.front()->m_aScreens.size();
    ASSERT_GT(apartScreens, 0u);
    auto expectApartScreens = [&apart] {
        apart.ForEachProjectScreen([&apart](CVYXScreenBase& screen) { EXPECT_EQ(screen.GetDocument(), &apart); });
    };
    expectApartScreens();
    ASSERT_TRUE(m_doc->TakeProjectOf(apart));
    m_doc->SessionVars().SetVar("%Mine%", "mine", 10);
    expectOwnScreens("taken", apartScreens);
    expectApartScreens();
}

TEST_F(DesignDocTest, SaveAsAsksForAPathAndRemembersItsFolder)
{
    m_host.m_saveAsAnswer = P("chosen/app.rv2");
    fs::create_directories(m_root / "chosen");
    ASSERT_TRUE(m_doc->DoSave("", true));
    EXPECT_EQ(m_host.m_strAskedFolder, m_doc->Environment().Preferences().m_strProjectsFolder);
    EXPECT_EQ(m_doc->GetPathName(), P("chosen/app.rv2"));
    EXPECT_TRUE(Exists("chosen/app.rv2"));
    EXPECT_EQ(m_context->GetProfileString("Defaults", "LastFileOpenDir", ""), P("chosen"));

    m_host.m_saveAsAnswer.reset();
    EXPECT_FALSE(m_doc->DoSave("", true));
    EXPECT_EQ(m_host.m_strAskedFolder, P("chosen"));
    EXPECT_EQ(m_doc->GetPathName(), P("chosen/app.rv2"));
}

// ---- read-only files ----

TEST_F(DesignDocTest, AReadOnlyFileIsOpenedOnlyWhenTheAuthorAgrees)
{
    std::string path = P("ro.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(IsReadOnly(path));

    std::string before = m_doc->GetPathName();
    m_notifier.m_standingAnswer = NotifyAnswer::No;
    EXPECT_FALSE(m_doc->OnOpenDocument(path));
    ASSERT_EQ(m_notifier.m_askedMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_askedMessages[0].caption, "File is Read-Only");
    EXPECT_EQ(m_notifier.m_askedMessages[0].text,
              "The file \"" + path + "\" is read-only.\nYou will not be able to save changes made "
                                     "to this file.  Are you sure that you want to open this file?");
    EXPECT_EQ(m_doc->GetPathName(), before);

    m_host.m_bBuildMode = true;
    EXPECT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(m_notifier.m_askedMessages.size(), 1u);

    m_host.m_bBuildMode = false;
    m_notifier.m_standingAnswer = NotifyAnswer::Yes;
    EXPECT_TRUE(m_doc->OnOpenDocument(path));
    // As the question said: the file is not saved over.
    EXPECT_FALSE(m_doc->OnSaveDocument(path));
    EXPECT_TRUE(IsReadOnly(path));
}

// ---- autosave ----

TEST_F(DesignDocTest, AnUntitledProjectIsNotAutosaved)
{
    EXPECT_FALSE(m_doc->AutoSave());
    EXPECT_FALSE(Exists("Autosave"));
}

TEST_F(DesignDocTest, AutosavePurgesTheOldestCopiesAndKeepsTheDocumentAsItWas)
{
    fs::create_directories(m_root / "work");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("work/app.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("work/app.rv2")));
    const char* copies[] = {"autosave_2007-03-01_10-00-00.rv2", "autosave_2007-03-02_10-00-00.rv2",
                            "autosave_2007-03-03_10-00-00.rv2", "autosave_2007-03-04_10-00-00.rv2",
                            "autosave_2007-03-04_11-00-00.rv2"};
    for (const char* copy : copies)
        Write(std::string("work/Autosave/") + copy, "copy");
    Write("work/Autosave/notes.txt", "kept");
    m_doc->Environment().Preferences().m_nAutoSavePurgeLevel = 3;
    m_doc->ProjectData().m_strProjFileSavedVer = "older";

    ASSERT_TRUE(m_doc->AutoSave());
    EXPECT_FALSE(Exists("work/Autosave/autosave_2007-03-01_10-00-00.rv2"));
    EXPECT_FALSE(Exists("work/Autosave/autosave_2007-03-02_10-00-00.rv2"));
    EXPECT_FALSE(Exists("work/Autosave/autosave_2007-03-03_10-00-00.rv2"));
    EXPECT_TRUE(Exists("work/Autosave/autosave_2007-03-04_10-00-00.rv2"));
    EXPECT_TRUE(Exists("work/Autosave/autosave_2007-03-04_11-00-00.rv2"));
    EXPECT_TRUE(Exists("work/Autosave/notes.txt"));
    ASSERT_TRUE(Exists("work/Autosave/autosave_2007-03-05_09-04-07.rv2"));
    EXPECT_NE(Read("work/Autosave/autosave_2007-03-05_09-04-07.rv2").find("<ProjFileSavedVer>older<"),
              std::string::npos);
    EXPECT_EQ(m_doc->GetPathName(), P("work/app.rv2"));
    EXPECT_FALSE(m_doc->IsModified());

    m_doc->SetModifiedFlag();
    m_clock.Advance(std::chrono::seconds(1));
    ASSERT_TRUE(m_doc->AutoSave());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(Exists("work/Autosave/autosave_2007-03-04_10-00-00.rv2"));
    EXPECT_TRUE(Exists("work/Autosave/autosave_2007-03-05_09-04-08.rv2"));
}

TEST_F(DesignDocTest, AutosaveCreatesItsFolder)
{
    fs::create_directories(m_root / "deep/down");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("deep/down/app.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("deep/down/app.rv2")));
    ASSERT_TRUE(m_doc->AutoSave());
    EXPECT_EQ(CountEntries("deep/down/Autosave"), 1u);
}

// ---- languages ----

TEST_F(DesignDocTest, AProjectOpenedWithoutLanguagesGetsEnglish)
{
    m_doc->Languages().List().clear();
    ASSERT_TRUE(m_doc->SaveProject(P("nolang.rv2"), true));
    ASSERT_NE(Read("nolang.rv2").find("<LangSettings/>"), std::string::npos);
    ASSERT_TRUE(m_doc->OnOpenDocument(P("nolang.rv2")));
    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    EXPECT_EQ(m_doc->Languages().List()[0]->m_strName, "English");
}

// ---- snapshots ----

TEST_F(DesignDocTest, UndoAfterAnOpenCannotBringBackTheProjectOpenBefore)
{
    AddScreen(ClientList(), "Opened");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("opened.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("opened.rv2")));
    ASSERT_TRUE(m_doc->OnSaveDocument(P("opened.rv2")));
    const std::string saved = Read("opened.rv2");
    ASSERT_TRUE(m_doc->OnNewDocument());
    AddScreen(ClientList(), "Earlier");
    m_doc->SaveCheckpoint();
    ClientList().m_aScreens.clear();
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo()); // leaves a redo snapshot of the earlier project too

    ASSERT_TRUE(m_doc->OnOpenDocument(P("opened.rv2")));
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);
    EXPECT_EQ(m_doc->GetRedoCount(), 0u);
    ASSERT_TRUE(m_doc->Undo());
    ASSERT_TRUE(m_doc->Redo());
    ASSERT_EQ(ClientList().m_aScreens.size(), 1u);
    EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Opened");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("opened.rv2")));
    EXPECT_EQ(Read("opened.rv2"), saved);
}

// The base of an open is written when first needed; an edit that takes it first is undone back
// to the project as opened and redone across a save, as when the base is written at the open.
TEST_F(DesignDocTest, UndoAfterAnOpenAnEditAndASaveReturnsToTheOpenedProject)
{
    AddScreen(ClientList(), "Opened");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("p.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("p.rv2")));
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);
    EXPECT_EQ(m_doc->GetRedoCount(), 0u);

    m_doc->TakeDeferredCheckpoint();
    ClientList().m_aScreens[0]->m_strName = "Edited";
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->OnSaveDocument(P("p.rv2")));
    EXPECT_EQ(m_doc->GetUndoCount(), 2u);

    ASSERT_TRUE(m_doc->Undo());
    ASSERT_EQ(ClientList().m_aScreens.size(), 1u);
    EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Opened");
    ASSERT_TRUE(m_doc->Redo());
    EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Edited");
    ASSERT_TRUE(m_doc->Undo());
    ASSERT_TRUE(m_doc->Undo()); // the base is the oldest: nothing further
    EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Opened");
}

// The document's binary form, as its undo snapshots hold it.
std::string SnapshotBytes(CDesignDoc& doc)
{
    std::string out;
    CArchive ar(out);
    ar.SetEachObjectWrittenOnce();
    doc.Serialize(ar);
    return out;
}

// A base written on a worker after the open is the project as opened: an edit that waits for it
// (as every change does) is undone to the opened bytes and redone to its own.
TEST_F(DesignDocTest, ABaseWrittenOnAWorkerIsTheProjectAsOpened)
{
    AddScreen(ClientList(), "First", "a = 1");
    AddScreen(ClientList(), "Second");
    m_doc->ServerData().m_aScripts.push_back(std::make_unique<CQMEvent>());
    m_doc->ServerData().m_aScripts.back()->m_strName = "Script 01";
    m_doc->ServerData().m_aScripts.back()->m_strScript = "x = 1\r\n";
    ASSERT_TRUE(m_doc->OnSaveDocument(P("p.rv2")));

    const std::pair<const char*, std::function<void()>> edits[] = {
        {"screen renamed", [this] { ClientList().m_aScreens[1]->m_strName = "Renamed"; }},
        {"session variable", [this] { m_doc->SessionVars().SetVar("%ProductName%", "Other", 10); }},
        {"script edited",
         [this] { m_doc->ServerData().m_aScripts.back()->m_strScript = "x = 2\r\n"; }},
    };
    for (const auto& [name, edit] : edits) {
        ASSERT_TRUE(m_doc->OnOpenDocument(P("p.rv2"))) << name;
        const std::string opened = SnapshotBytes(*m_doc);
        m_doc->StartDeferredCheckpoint();
        m_doc->TakeDeferredCheckpoint();
        edit();
        m_doc->SaveCheckpoint();
        const std::string edited = SnapshotBytes(*m_doc);
        EXPECT_NE(edited, opened) << name;
        ASSERT_TRUE(m_doc->Undo()) << name;
        EXPECT_EQ(SnapshotBytes(*m_doc), opened) << name;
        ASSERT_TRUE(m_doc->Redo()) << name;
        EXPECT_EQ(SnapshotBytes(*m_doc), edited) << name;
    }
}

// Another project opened, or a new one made, while the base of the open one is written: the
// contents go only once that write has ended, and the undo history holds only the new project.
TEST_F(DesignDocTest, AProjectReplacedWhileItsBaseIsWrittenKeepsNoBaseOfIt)
{
    AddScreen(ClientList(), "Old");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("old.rv2")));
    ClientList().m_aScreens[0]->m_strName = "New";
    AddScreen(ClientList(), "Another");
    ASSERT_TRUE(m_doc->OnSaveDocument(P("new.rv2")));
    ASSERT_TRUE(m_doc->OnOpenDocument(P("old.rv2")));

    m_doc->StartDeferredCheckpoint();
    ASSERT_TRUE(m_doc->OnOpenDocument(P("new.rv2")));
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    const std::string opened = SnapshotBytes(*m_doc);
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);
    m_doc->StartDeferredCheckpoint();
    m_doc->TakeDeferredCheckpoint();
    ClientList().m_aScreens[0]->m_strName = "Edited";
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo());
    ASSERT_TRUE(m_doc->Undo()); // nothing older than the base
    EXPECT_EQ(SnapshotBytes(*m_doc), opened);
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);

    m_doc->StartDeferredCheckpoint(); // nothing pending: no write
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    ASSERT_TRUE(m_doc->OnOpenDocument(P("old.rv2")));
    m_doc->StartDeferredCheckpoint();
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    EXPECT_EQ(m_doc->GetUndoCount(), 1u);
    const std::string made = SnapshotBytes(*m_doc);
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(SnapshotBytes(*m_doc), made);

    // The document going while its base is written.
    ASSERT_TRUE(m_doc->OnOpenDocument(P("old.rv2")));
    m_doc->StartDeferredCheckpoint();
    m_doc.reset();
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
}

TEST_F(DesignDocTest, SnapshotsRestoreTheProjectAndRefuseOtherVersions)
{
    AddScreen(ClientList(), "Welcome");
    m_doc->SaveCheckpoint();
    ClientList().m_aScreens.clear();
    m_doc->IncludeList().RemoveAll();
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo());
    ASSERT_EQ(m_doc->ClientData().m_aScreenLists.size(), 1u);
    ASSERT_EQ(ClientList().m_aScreens.size(), 1u);
    EXPECT_EQ(ClientList().m_aScreens[0]->m_strName, "Welcome");
    EXPECT_EQ(m_doc->IncludeList().GetFiles().size(), 1u);
    EXPECT_EQ(m_doc->Languages().List().size(), 1u);

    std::string bytes;
    {
        CArchive ar(bytes);
        ar << uint32_t{2} << uint32_t{0} << "Ravolin";
    }
    EXPECT_FALSE(m_doc->RestoreSnapshot(bytes));
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].text,
              "This is not a valid Ravolin project file.\nUse the Project Converter to update "
              "your project.");
}

// ---- obsolete plug-ins and bookmarks ----

TEST_F(DesignDocTest, PluginsThatAreNotInstalledAreNotReported)
{
    m_doc->ClientData().m_aPluginNames = {"Crypto.lmd", "XML.lmd"};
    m_doc->ReportObsoletePlugins();
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(DesignDocTest, SavingStoresTheEditorsBookmarksInTheirScripts)
{
    CFakeDesignView view;
    m_host.m_pView = &view;
    view.OpenAll(m_doc->ServerData().m_aScripts);
    view.m_aTabs[0].bookmarks = {3, 17};
    ASSERT_TRUE(m_doc->OnSaveDocument(P("marks.rv2")));
    EXPECT_EQ(m_doc->ServerData().m_aScripts[0]->m_aBookmarks, (std::vector<uint32_t>{3, 17}));
    EXPECT_NE(Read("marks.rv2").find("count=\"2\""), std::string::npos);
    m_host.m_pView = nullptr;
}

// Another program (a second window of this one) wrote the project since it was opened: saving
// over it asks first, and No leaves the file and the document as they are.
TEST_F(DesignDocTest, SavingOverAFileChangedOnDiskAsksFirst)
{
    const std::string path = P("shared.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_doc->SetPathName(path, false);
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    Write("shared.rv2", "written by another program");
    m_doc->SetModifiedFlag();
    m_notifier.m_asked.clear();
    const std::string question =
        "The file \"" + path + "\" was changed by another program. Overwrite it?";

    m_notifier.m_answers = {NotifyAnswer::No};
    EXPECT_FALSE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(Read("shared.rv2"), "written by another program");
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_EQ(m_notifier.m_asked[0], "Confirm: " + question);

    m_notifier.m_answers = {NotifyAnswer::Yes};
    EXPECT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_NE(Read("shared.rv2"), "written by another program");
    // Saved by this document, the file is its own again: the next save asks nothing.
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(m_notifier.m_asked.size(), 2u);
}

// The session ends without the author (a signal): nothing modified is lost, and a file another
// program wrote meanwhile is not overwritten.
TEST_F(DesignDocTest, TheEndOfASessionKeepsEveryModifiedProjectWithoutAQuestion)
{
    m_doc->Environment().Preferences().m_strProjectsFolder = P("projects");
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->SaveAtEndOfSession());
    EXPECT_EQ(CountEntries("projects/Autosave"), 1u);

    const std::string path = P("own.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_doc->SetPathName(path, false);
    m_doc->ProjectData().m_strProjFileDesc = "changed";
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->SaveAtEndOfSession());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_NE(Read("own.rv2").find("<ProjFileDesc>changed</ProjFileDesc>"), std::string::npos);

    Write("own.rv2", "written by another program");
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->SaveAtEndOfSession());
    EXPECT_EQ(Read("own.rv2"), "written by another program");
    EXPECT_EQ(CountEntries("Autosave"), 1u);
    EXPECT_TRUE(m_notifier.m_asked.empty());

    // A folder that takes nothing: the copy goes below the projects folder rather than nowhere.
    Write("blocked", "a file where the project's folder was");
    m_doc->SetPathName(P("blocked/own.rv2"), false);
    m_doc->ProjectData().m_strProjFileDesc = "kept";
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->SaveAtEndOfSession());
    bool kept = false;
    for (const auto& copy : std::filesystem::directory_iterator(P("projects/Autosave")))
        kept = kept || Read("projects/Autosave/" + copy.path().filename().string()).find("kept") != std::string::npos;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(m_notifier.m_asked.empty());
}

// A read-only project file is never replaced (a save renames a new file over it, which its mode
// does not stop): Save refuses and says why, the autosave and the end of the session keep the
// changes in a copy that the next start names; a save keeps a writable file's mode.
TEST_F(DesignDocTest, AReadOnlyProjectFileIsNeverReplacedAndEverySaveKeepsTheMode)
{
    m_doc->Environment().Preferences().m_strProjectsFolder = P("projects");
    const std::string path = P("locked.rv2");
    const auto modeOf = [&] { return fs::status(path).permissions() & fs::perms::mask; };
    const struct {
        const char* name;
        std::function<bool()> save;
        bool saved;             // what the save answers
        const char* copyFolder; // where the changes went; null: nowhere
    } cases[] = {
        {"save", [&] { return m_doc->DoSave(path, true); }, false, nullptr},
        {"autosave", [&] { return m_doc->AutoSave(); }, true, "Autosave"},
        {"end of session", [&] { return m_doc->SaveAtEndOfSession(); }, true, "projects/Autosave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(P("Autosave"));
        fs::remove_all(P("projects"));
        fs::remove(path);
        ASSERT_TRUE(m_doc->DoSave(path, true));
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = Read("locked.rv2");
        m_doc->ProjectData().m_strProjFileDesc = "changed";
        m_doc->SetModifiedFlag();
        m_notifier.m_shown.clear();
        EXPECT_EQ(c.save(), c.saved);
        EXPECT_EQ(Read("locked.rv2"), before);
        EXPECT_EQ(modeOf(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (std::string(c.name) == "save") {
            ASSERT_EQ(m_notifier.m_shown.size(), 1u);
            EXPECT_NE(m_notifier.m_shown[0].find("is read-only and was not replaced"), std::string::npos);
            EXPECT_TRUE(m_doc->IsModified());
        }
        if (c.copyFolder) {
            ASSERT_EQ(CountEntries(c.copyFolder), 1u);
            const auto copy = *fs::directory_iterator(P(c.copyFolder));
            EXPECT_NE(Read(std::string(c.copyFolder) + "/" + copy.path().filename().string()).find("changed"),
                      std::string::npos);
        }
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
    // The next start names the copy the end of the session kept.
    m_notifier.m_answers = {NotifyAnswer::No};
    m_notifier.m_asked.clear();
    CEndOfSessionCopy::OfferNoted();
    ASSERT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_NE(m_notifier.m_asked[0].find("is read-only"), std::string::npos) << m_notifier.m_asked[0];
    EXPECT_NE(m_notifier.m_asked[0].find(P("projects/Autosave")), std::string::npos) << m_notifier.m_asked[0];

    // A writable file keeps its own mode through a save.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    m_doc->SetModifiedFlag();
    ASSERT_TRUE(m_doc->DoSave(path, true));
    EXPECT_EQ(modeOf(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Neither the project's folder, nor the projects folder, nor the profile's folder takes anything:
// the changes go to the system's temporary folder, nothing is shown as the session ends, and the
// next start, finding the note beside the copy, says where the changes are and why, and opens them.
TEST_F(DesignDocTest, TheEndOfASessionFallsBackToTheTemporaryFolderAndSaysWhyAtTheNextStart)
{
    Write("blocked", "a file where the folders were");
    m_doc->Environment().Preferences().m_strProjectsFolder = P("blocked/projects");
    m_context->SetSettingsFolder(P("blocked/settings"));
    m_doc->SetPathName(P("blocked/own.rv2"), false);
    m_doc->ProjectData().m_strProjFileDesc = "kept";
    m_doc->SetModifiedFlag();
    EXPECT_TRUE(m_doc->SaveAtEndOfSession());
    EXPECT_TRUE(m_notifier.m_shown.empty()) << m_notifier.m_shown.front();
    EXPECT_TRUE(m_notifier.m_asked.empty());
    ASSERT_EQ(CountEntries("TMPDIR/Ravolin Autosave"), 2u);    // the copy and its note

    m_context->SetSettingsFolder(P("settings"));
    m_notifier.m_answers = {NotifyAnswer::Yes};
    const std::string copy = CEndOfSessionCopy::OfferNoted();
    ASSERT_EQ(m_notifier.m_asked.size(), 1u);
    const std::string& question = m_notifier.m_asked[0];
    EXPECT_NE(question.find("the changes to \"" + P("blocked/own.rv2") + "\" could not be saved there ("),
              std::string::npos) << question;
    EXPECT_NE(question.find("Not a directory"), std::string::npos) << question;
    EXPECT_NE(question.find("They were kept in \"" + copy + "\""), std::string::npos) << question;
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(P("TMPDIR/Ravolin Autosave")));
    EXPECT_NE(Read("TMPDIR/Ravolin Autosave/" + fs::path(copy).filename().string()).find("kept"), std::string::npos);
    // The note is taken once.
    EXPECT_EQ(CEndOfSessionCopy::OfferNoted(), "");
    EXPECT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_EQ(CountEntries("TMPDIR/Ravolin Autosave"), 1u);
}

// The reasons the saves gave are told as sentences of their own, each ended in a full stop or not.
TEST_F(DesignDocTest, TheNextStartTellsEachReasonAsASentence)
{
    CEndOfSessionCopy::Note(
        {P("own.rv2"), "", {"Cannot write \"a\": Disk full", "Out of memory while saving.\n"}, {}, false});
    EXPECT_EQ(CEndOfSessionCopy::OfferNoted(), "");
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0], "Error: When Ravolin last ended, the changes to \"" + P("own.rv2") +
                                         "\" could not be saved anywhere (Cannot write \"a\": Disk full. Out of "
                                         "memory while saving).");
}

// Dialogs cancelled by the end of a session and changes kept nowhere are told at the next start.
TEST_F(DesignDocTest, TheNextStartSaysWhatTheEndOfASessionDropped)
{
    Write("blocked", "a file where the folders were");
    m_doc->Environment().Preferences().m_strProjectsFolder = P("blocked/projects");
    const CScopedEnv tmp("TMPDIR", P("blocked/tmp"));
    m_doc->SetPathName(P("blocked/own.rv2"), false);
    m_doc->SetModifiedFlag();
    EXPECT_FALSE(m_doc->SaveAtEndOfSession({"Screen Properties"}));
    EXPECT_TRUE(m_notifier.m_shown.empty());

    EXPECT_EQ(CEndOfSessionCopy::OfferNoted(), "");
    ASSERT_EQ(m_notifier.m_shown.size(), 2u);
    EXPECT_EQ(m_notifier.m_shown[0], "Notice: When Ravolin last ended, \"Screen Properties\" was open: changes "
                                     "made there and not confirmed with OK were not kept.");
    EXPECT_EQ(m_notifier.m_shown[1].rfind("Error: When Ravolin last ended, the changes to \"" +
                                              P("blocked/own.rv2") + "\" could not be saved anywhere (", 0),
              0u) << m_notifier.m_shown[1];
    EXPECT_TRUE(m_notifier.m_asked.empty());
}
