/*
 * Follows screen lookups by list name and screen name through the client and server lists of one
 * document, then removes a screen and watches the designer. Client lists come first in every
 * search, which matters because list names need not be unique.
 */
#include "design_doc_fixture.h"

// The screen lists of a document whose removals refill the screen panes.
using ProjectScreenListsTest = DesignDocTest;

TEST_F(ProjectScreenListsTest, ScreenQueriesSearchClientListsFirst)
{
    AddScreen(ClientList(), "Welcome");
    AddScreen(ClientList(), "Check");
    AddScreen(ServerList(), "Finish");
    // A server-side list with the name of a client list, so a lookup by that name shows which side
    // wins.
    auto twin = std::make_unique<CScreenListData>();
    twin->m_strName = "Client Screens";
    AddScreen(*twin, "Twin");
    m_doc->ServerData().m_aScreenLists.push_back(std::move(twin));

    std::vector<std::string> lists;
    m_doc->ScreenLists().GetScreenListNames(lists);
    EXPECT_EQ(lists, (std::vector<std::string>{"Client Screens", "Server Screens", "Client Screens"}));
    EXPECT_EQ(m_doc->ScreenLists().FindScreenList("Client Screens"), &ClientList());
    EXPECT_EQ(m_doc->ScreenLists().FindScreenList("client screens"), nullptr);
    EXPECT_EQ(m_doc->ScreenLists().FindScreenList(""), nullptr);

    EXPECT_EQ(m_doc->ScreenLists().FindScreenInList("Check", nullptr), ClientList().m_aScreens[1].get());
    // Without a list, "Check" is found on the client side but "Finish", a server screen, is not.
    EXPECT_EQ(m_doc->ScreenLists().FindScreenInList("Finish", nullptr), nullptr);
    EXPECT_EQ(m_doc->ScreenLists().FindScreen("Finish", "Server Screens"), ServerList().m_aScreens[0].get());
    EXPECT_EQ(m_doc->ScreenLists().FindScreen("Finish", "Nowhere"), nullptr);

    std::vector<std::string> all;
    // An unknown list name yields the screens of all lists, client side first, not an empty
    // result.
    m_doc->ScreenLists().GetScreenNamesOfList(all, "Unknown");
    EXPECT_EQ(all, (std::vector<std::string>{"Welcome", "Check", "Finish", "Twin"}));
    std::vector<std::string> server;
    m_doc->ScreenLists().GetScreenNamesOfList(server, "Server Screens");
    EXPECT_EQ(server, (std::vector<std::string>{"Finish"}));

    // Counted relative to this point, since setting up may already have caused reloads.
    int reloads = m_designer.m_nReloads;
    EXPECT_TRUE(m_doc->ScreenLists().RemoveScreen("Client Screens", "Welcome"));
    EXPECT_EQ(ClientList().m_aScreens.size(), 1u);
    EXPECT_EQ(m_designer.m_nReloads, reloads + 1);
    EXPECT_FALSE(m_doc->ScreenLists().RemoveScreen("Client Screens", "Welcome"));
    EXPECT_FALSE(m_doc->ScreenLists().RemoveScreen("Nowhere", "Check"));
}
