#include "tests/support/test_paths.h"
#include "design_doc_fixture.h"

#include "foundation/archive.h"
#include "project/server_file_location.h"
#include "screens/vyx_language_file.h"

#include <filesystem>

TEST_F(DesignDocTest, ScreenQueriesSearchClientListsFirst)
{
    AddScreen(ClientList(), "Welcome");
    AddScreen(ClientList(), "Check");
    AddScreen(ServerList(), "Finish");
    auto twin = std::make_unique<CScreenListData>();
    twin->m_strName = "Client Screens";
    AddScreen(*twin, "Twin");
    m_doc->ServerData().m_aScreenLists.push_back(std::move(twin));

    std::vector<std::string> lists;
    m_doc->GetScreenListNames(lists);
    EXPECT_EQ(lists, (std::vector<std::string>{"Client Screens", "Server Screens", "Client Screens"}));
    EXPECT_EQ(m_doc->FindScreenList("Client Screens"), &ClientList());
    EXPECT_EQ(m_doc->FindScreenList("client screens"), nullptr);
    EXPECT_EQ(m_doc->FindScreenList(""), nullptr);

    EXPECT_EQ(m_doc->FindScreenInList("Check", nullptr), ClientList().m_aScreens[1].get());
    EXPECT_EQ(m_doc->FindScreenInList("Finish", nullptr), nullptr);
    EXPECT_EQ(m_doc->FindScreen("Finish", "Server Screens"), ServerList().m_aScreens[0].get());
    EXPECT_EQ(m_doc->FindScreen("Finish", "Nowhere"), nullptr);

    std::vector<std::string> all;
    m_doc->GetScreenNamesOfList(all, "Unknown");
    EXPECT_EQ(all, (std::vector<std::string>{"Welcome", "Check", "Finish", "Twin"}));
    std::vector<std::string> server;
    m_doc->GetScreenNamesOfList(server, "Server Screens");
    EXPECT_EQ(server, (std::vector<std::string>{"Finish"}));

    int reloads = m_designer.m_nReloads;
    EXPECT_TRUE(m_doc->RemoveScreen("Client Screens", "Welcome"));
    EXPECT_EQ(ClientList().m_aScreens.size(), 1u);
    EXPECT_EQ(m_designer.m_nReloads, reloads + 1);
    EXPECT_FALSE(m_doc->RemoveScreen("Client Screens", "Welcome"));
    EXPECT_FALSE(m_doc->RemoveScreen("Nowhere", "Check"));
}

TEST_F(DesignDocTest, AFreeUpdateServerTitleCountsOnWithoutRegardToCase)
{
    EXPECT_EQ(m_doc->GetUniqueUpdateServerTitle(), "Ravolin Server 1");
    for (const char* title : {"Ravolin Server 1", "ravolin server 2"}) {
        auto server = std::make_unique<CServerFileLocation>();
        server->m_strTitle = title;
        m_doc->ClientData().m_aServerFileLocations.push_back(std::move(server));
    }
    std::vector<std::string> titles;
    m_doc->GetUpdateServerTitles(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Ravolin Server 1", "ravolin server 2"}));
    EXPECT_EQ(m_doc->GetUniqueUpdateServerTitle(), "Ravolin Server 3");
}

TEST_F(DesignDocTest, APreviewWorksOnACopyWithTheConstantsExpanded)
{
    CVYXScreenBase& screen = AddScreen(ClientList(), "Welcome #CURRENTYEAR#", "x = '#RVDIR#'");
    m_doc->Languages().RefreshScreenLanguageTexts();
    std::string before;
    {
        CArchive ar(before);
        screen.Serialize(ar);
    }
    m_doc->SetModifiedFlag(false);
    m_doc->PreviewScreen(&screen, nullptr);

    ASSERT_EQ(m_designer.m_nPreviews, 1);
    EXPECT_EQ(m_designer.m_aPreviewedNames[0], "Welcome 2007");
    EXPECT_EQ(m_designer.m_aPreviewedScripts[0], "x = '" + TestSourceDir() + "/data'");
    std::string after;
    {
        CArchive ar(after);
        screen.Serialize(ar);
    }
    EXPECT_EQ(after, before);
    EXPECT_FALSE(m_doc->IsModified());

    m_doc->PreviewScreen(nullptr, nullptr);
    screen.m_nType = kScreenSelectPackages;
    m_doc->PreviewScreen(&screen, nullptr);
    EXPECT_EQ(m_designer.m_nPreviews, 1);
}

TEST_F(DesignDocTest, TheUserDataFolderIsMadeBelowTheApplicationDataFolder)
{
    std::string folder = m_doc->Environment().GetUserDataFolder();
    EXPECT_EQ(folder, P("XDG_CONFIG_HOME") + "\\Quillmere\\Ravolin\\3.0");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "XDG_CONFIG_HOME/Quillmere/Ravolin/3.0"));
    EXPECT_EQ(CDesignEnvironment::GetAppDataFolderPath(), P("XDG_CONFIG_HOME"));
}
