/*
 * Drives the script operations of a project: naming, creating, duplicating, renaming, removing,
 * reordering and stepping through tabs. Each operation has to keep several things in step: the
 * server-side script records, the tabs of the view, the current script name in the project data
 * and the modified mark. The fixture connects a fake view, and fake dialogs supply the user's
 * answers. Tests add records first and then call OpenAll, because tabs do not appear for records
 * added behind the view's back. The last test runs the same part without a document.
 */
#include "design_doc_fixture.h"

// Scripts with a script view: the document's server-side scripts get one tab each.
class ProjectScriptsTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as it prepares the host that the view is then attached to.
        DesignDocTest::SetUp();
        m_host.m_pView = &m_view;
    }
    void TearDown() override
    {
        // Detaches the view before the base fixture tears down, so nothing done there can reach
        // its tabs.
        m_host.m_pView = nullptr;
        DesignDocTest::TearDown();
    }
    // Appends straight to the server records, past the script operations. That opens no tab and
    // leaves the project unmodified, which later checks of IsModified rely on.
    void AddServerScript(const std::string& name, const std::string& text = {})
    {
        auto script = std::make_unique<CQMEvent>();
        script->m_strName = name;
        script->m_strScript = text;
        m_doc->ServerData().m_aScripts.push_back(std::move(script));
    }
    std::vector<std::string> ServerScriptNames() const
    {
        std::vector<std::string> names;
        for (const auto& script : m_doc->ServerData().m_aScripts)
            names.push_back(script->m_strName);
        return names;
    }

    CFakeDesignView m_view;
};

TEST_F(ProjectScriptsTest, NamesAndLookupsCoverBothSides)
{
    EXPECT_FALSE(CProjectScripts::IsUserScriptName("client script"));
    EXPECT_FALSE(CProjectScripts::IsUserScriptName("SERVER SCRIPT"));
    EXPECT_TRUE(CProjectScripts::IsUserScriptName("Server Script 01"));

    AddServerScript("Script 01");
    std::vector<std::string> names;
    m_doc->Scripts().GetScriptNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Client Script", "Server Script", "Script 01"}));
    // Index 1, because a new document already holds "Server Script" at index 0. Lookup ignores
    // case.
    EXPECT_EQ(m_doc->Scripts().FindScript("script 01"), m_doc->ServerData().m_aScripts[1].get());
    EXPECT_EQ(m_doc->Scripts().FindScript("CLIENT SCRIPT"), m_doc->ClientData().m_aScripts[0].get());
    EXPECT_EQ(m_doc->Scripts().FindScript("Script 02"), nullptr);
}

TEST_F(ProjectScriptsTest, NewProposesTheNextFreeNameAndOpensATab)
{
    AddServerScript("Script 01");
    // The lower case spelling must still count as taken, otherwise the proposal would be "Script
    // 02".
    AddServerScript("script 02");
    m_view.OpenAll(m_doc->ServerData().m_aScripts);

    // With no answer set, the dialog counts as cancelled: the proposal has been made, but the
    // three existing records stay as they are and nothing is marked modified.
    EXPECT_FALSE(m_doc->Scripts().NewScript());
    EXPECT_EQ(m_dialogs.m_strProposal, "Script 03");
    EXPECT_EQ(m_doc->ServerData().m_aScripts.size(), 3u);
    EXPECT_FALSE(m_doc->IsModified());

    // An empty answer accepts the proposed name, unlike a missing one, which cancels.
    m_dialogs.m_answer = "";
    ASSERT_TRUE(m_doc->Scripts().NewScript());
    EXPECT_EQ(ServerScriptNames().back(), "Script 03");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.Captions().back(), "Script 03");
    EXPECT_EQ(m_doc->Scripts().GetActiveScriptName(), "Script 03");
    EXPECT_EQ(m_doc->ProjectData().m_strCurrentScript, "Script 03");

    // Without a view no script is created, so the count stays at the four reached above.
    m_host.m_pView = nullptr;
    EXPECT_FALSE(m_doc->Scripts().NewScript());
    EXPECT_EQ(m_doc->ServerData().m_aScripts.size(), 4u);
}

TEST_F(ProjectScriptsTest, DuplicateCopiesTheTabsTextUnderAUniqueName)
{
    AddServerScript("Script 01", "b = 2");
    m_view.OpenAll(m_doc->ServerData().m_aScripts);
    m_doc->Scripts().SelectScriptTab("Server Script");
    ASSERT_TRUE(m_doc->Scripts().DuplicateScript());
    // A name without a number gets one appended. Further down, "Script 01" already ends in a
    // number and is counted up to "Script 02" instead.
    EXPECT_EQ(ServerScriptNames().back(), "Server Script 01");
    EXPECT_EQ(m_doc->ServerData().m_aScripts.back()->m_strScript,
              m_doc->ServerData().m_aScripts[0]->m_strScript);
    EXPECT_EQ(m_doc->Scripts().GetActiveScriptName(), "Server Script 01");
    // Clears the first copy away so that the second half starts from the original two scripts.
    EXPECT_TRUE(m_doc->Scripts().RemoveScript("Server Script 01"));

    m_doc->Scripts().SelectScriptTab("Script 01");
    ASSERT_TRUE(m_doc->Scripts().DuplicateScript());
    EXPECT_EQ(ServerScriptNames().back(), "Script 02");
    EXPECT_EQ(m_doc->ServerData().m_aScripts.back()->m_strScript, "b = 2");

    // No tab is selected, so there is nothing to copy.
    m_view.m_nSelected = -1;
    EXPECT_FALSE(m_doc->Scripts().DuplicateScript());
}

TEST_F(ProjectScriptsTest, RenameRefusesTakenAndReservedNames)
{
    AddServerScript("Script 01");
    AddServerScript("Script 02");
    m_view.OpenAll(m_doc->ServerData().m_aScripts);
    // Each refusal returns the name that stays in force. In order: the name is taken in another
    // case, is unchanged, the source is reserved, the target is reserved, the new name is empty,
    // and the source does not exist.
    struct Case {
        std::string from, to, result;
    } cases[] = {
        {"Script 01", "script 02", "Script 01"},
        {"Script 01", "Script 01", "Script 01"},
        {"Server Script", "Main", "Server Script"},
        {"Script 01", "Client Script", "Script 01"},
        {"Script 01", "", "Script 01"},
        {"Missing", "Other", "Missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_doc->Scripts().DoRenameScript(c.from, c.to), c.result) << c.from << " -> " << c.to;
        EXPECT_FALSE(m_doc->IsModified());
    }
    EXPECT_EQ(ServerScriptNames(), (std::vector<std::string>{"Server Script", "Script 01", "Script 02"}));

    // A change of case only is allowed, since the one script that matches the new name is the
    // script being renamed.
    EXPECT_EQ(m_doc->Scripts().DoRenameScript("Script 01", "SCRIPT 01"), "SCRIPT 01");
    // The source is found regardless of case, and its tab becomes the active one.
    EXPECT_EQ(m_doc->Scripts().DoRenameScript("script 02", "Checks"), "Checks");
    EXPECT_EQ(ServerScriptNames(), (std::vector<std::string>{"Server Script", "SCRIPT 01", "Checks"}));
    EXPECT_EQ(m_view.Captions()[2], "Checks");
    EXPECT_EQ(m_doc->Scripts().GetActiveScriptName(), "Checks");
    EXPECT_TRUE(m_doc->IsModified());

    // RenameScript asks for the new name of the active script. Resetting the answer afterwards
    // stands for a cancelled dialog, which gives an empty string.
    m_dialogs.m_answer = "Renamed";
    EXPECT_EQ(m_doc->Scripts().RenameScript(), "Renamed");
    m_dialogs.m_answer.reset();
    EXPECT_EQ(m_doc->Scripts().RenameScript(), "");
}

TEST_F(ProjectScriptsTest, RemoveSelectsTheTabThatTookTheRemovedPlace)
{
    AddServerScript("Script 01");
    AddServerScript("Script 02");
    AddServerScript("Script 03");
    m_view.OpenAll(m_doc->ServerData().m_aScripts);

    // Removing the last tab, index 3 of 0 to 3, leaves no tab in that place, so the selection
    // falls back to index 2, "Script 02".
    m_doc->Scripts().SelectScriptTab("Script 03");
    ASSERT_TRUE(m_doc->Scripts().RemoveScript("script 03"));
    EXPECT_EQ(m_doc->Scripts().GetActiveScriptName(), "Script 02");
    EXPECT_EQ(m_doc->ProjectData().m_strCurrentScript, "Script 02");

    // Removing index 1 moves "Script 02" from index 2 into its place, and that tab is selected.
    m_doc->Scripts().SelectScriptTab("Script 01");
    ASSERT_TRUE(m_doc->Scripts().RemoveScript("Script 01"));
    EXPECT_EQ(m_view.Captions(), (std::vector<std::string>{"Server Script", "Script 02"}));
    EXPECT_EQ(m_doc->Scripts().GetActiveScriptName(), "Script 02");
    EXPECT_EQ(ServerScriptNames(), (std::vector<std::string>{"Server Script", "Script 02"}));

    // The reserved server script cannot be removed, and an unknown name is refused as well.
    EXPECT_FALSE(m_doc->Scripts().RemoveScript("Server Script"));
    EXPECT_FALSE(m_doc->Scripts().RemoveScript("Script 09"));
    EXPECT_EQ(ServerScriptNames().size(), 2u);
}

TEST_F(ProjectScriptsTest, NextAndPreviousWalkTheTabs)
{
    AddServerScript("Script 01");
    m_view.OpenAll(m_doc->ServerData().m_aScripts);
    EXPECT_FALSE(m_doc->Scripts().HasPreviousScript());
    EXPECT_TRUE(m_doc->Scripts().HasNextScript());
    EXPECT_EQ(m_doc->Scripts().SelectNextScriptTab(), "Script 01");
    EXPECT_FALSE(m_doc->Scripts().HasNextScript());
    // At the last tab the call returns an empty string and the selection stays, which is why the
    // next step back lands on "Server Script".
    EXPECT_EQ(m_doc->Scripts().SelectNextScriptTab(), "");
    EXPECT_EQ(m_doc->Scripts().SelectPreviousScriptTab(), "Server Script");
    EXPECT_EQ(m_doc->Scripts().SelectScriptByIndex(5), "");
    EXPECT_EQ(m_doc->Scripts().GetScriptTabIndex("SCRIPT 01"), 1);
    EXPECT_EQ(m_doc->Scripts().GetScriptTabName(1), "Script 01");
    EXPECT_EQ(m_doc->Scripts().GetScriptTabName(2), "");
}

TEST_F(ProjectScriptsTest, OrganizeMarksTheProjectModifiedWhenTheOrderChanged)
{
    AddServerScript("Script 01");
    // The fake dialog reports no change at first, so the project must stay unmodified. Once it
    // does report one, the two scripts swap places and the view is updated a single time.
    m_doc->Scripts().OrganizeScripts();
    EXPECT_FALSE(m_doc->IsModified());
    m_dialogs.m_bOrganizeChanges = true;
    m_doc->Scripts().OrganizeScripts();
    EXPECT_EQ(ServerScriptNames(), (std::vector<std::string>{"Script 01", "Server Script"}));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.m_nUpdates, 1);
}

TEST_F(ProjectScriptsTest, EmptyingTheDocumentClosesEveryTab)
{
    m_view.OpenAll(m_doc->ServerData().m_aScripts);
    m_doc->DeleteContents();
    EXPECT_EQ(m_view.GetScriptTabCount(), 0);
}

// The part needs no document: bare client and server records, a view and a modified mark of the
// test's own.
TEST(ProjectScriptsApartTest, WorksOnBareRecordsWithTheSeamsItIsGiven)
{
    CClientData client;
    CServerFileData server;
    CProjectData project;
    CFakeDesignView view;
    IScriptView* shown = &view;
    int marks = 0;
    // The view is fetched through a function on each use and captured by reference, so clearing
    // the pointer later detaches it from the existing object.
    CProjectScripts scripts(client, server, project, [&] { return shown; }, [&] { ++marks; });
    CFakeScriptDialogs dialogs;
    dialogs.m_answer = "";
    ScopedService<IScriptDialogs> dialogsScope{dialogs};
    view.OpenAll(server.m_aScripts);

    ASSERT_TRUE(scripts.NewScript());
    EXPECT_EQ(server.m_aScripts.back()->m_strName, "Script 01");
    EXPECT_EQ(view.Captions(), (std::vector<std::string>{"Server Script", "Script 01"}));
    EXPECT_EQ(project.m_strCurrentScript, "Script 01");
    EXPECT_EQ(scripts.DoRenameScript("Script 01", "Checks"), "Checks");
    EXPECT_EQ(scripts.FindScript("checks"), server.m_aScripts.back().get());
    // One mark for the new script and one for the rename.
    EXPECT_EQ(marks, 2);

    // Without a view the removal returns false, yet the record is gone and a third mark is made,
    // so the result does not tell whether the script was deleted.
    shown = nullptr;
    EXPECT_FALSE(scripts.RemoveScript("Checks"));
    EXPECT_EQ(scripts.FindScript("Checks"), nullptr);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(scripts.GetActiveScriptName(), "");
}
