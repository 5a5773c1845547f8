#include "designer/screen_panel_model.h"
#include "foundation/archive.h"
#include "foundation/clipboard.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/address_space_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace MainFrameCommand;

namespace {

// A screen file of the gallery's form.
std::string ScreenFile(const std::string& name)
{
    return "<VYX7ScreenData><Screen><Type>100</Type><Name>" + name + "</Name></Screen></VYX7ScreenData>";
}

class ScreenPanelTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        DesignDocTest::SetUp();
        MakeModels();
    }

    // A fresh document, and panes over it.
    void MakeDocument()
    {
        DesignDocTest::MakeDocument();
        MakeModels();
    }

    void MakeModels()
    {
        m_client.emplace(m_doc.get(), CScreenPanelModel::kClientPane);
        m_server.emplace(m_doc.get(), CScreenPanelModel::kServerPane);
        for (CScreenPanelModel* model : {&*m_client, &*m_server}) {
            CScreenPanelModel::SHooks hooks;
            hooks.m_Rebuild = [this] { ++m_nRebuilds; };
            hooks.m_ShowInPreview = [this](CVYXScreenBase* screen) { m_aShown.push_back(screen); };
            hooks.m_EditLabel = [this](const CScreenPanelItem& item) { m_aEdited.push_back(item); };
            model->SetHooks(std::move(hooks));
        }
    }

    // Client lists "Alpha" (One, Two) and "Beta" (Three); the server list stays empty.
    void LayOutClient()
    {
        CScreenListData& alpha = ClientList();
        alpha.m_strName = "Alpha";
        alpha.m_bExpanded = 1;
        AddScreen(alpha, "One");
        AddScreen(alpha, "Two");
        auto beta = std::make_unique<CScreenListData>();
        beta->m_strName = "Beta";
        AddScreen(*beta, "Three");
        m_doc->ClientData().m_aScreenLists.push_back(std::move(beta));
        m_client->Reload();
        m_server->Reload();
        m_doc->SetModifiedFlag(false);
    }

    CScreenListData* List(const std::string& name) { return m_doc->ScreenLists().FindScreenList(name); }
    CScreenPanelItem Item(const std::string& list, const std::string& screen = {})
    {
        CScreenListData* found = List(list);
        return {found, screen.empty() ? nullptr : m_doc->ScreenLists().FindScreenInList(screen, found)};
    }
    void Select(CScreenPanelModel& model, const std::vector<CScreenPanelItem>& items)
    {
        model.SetSelection({}, {});
        for (const CScreenPanelItem& item : items) {
            std::vector<CScreenPanelItem> selection = model.GetSelection();
            selection.push_back(item);
            model.SetSelection(selection, item);
        }
    }
    // The pane's tree as "list: screen screen ...; list: ..." with "+" for an opened list.
    static std::string Tree(const CScreenPanelModel& model)
    {
        std::string text;
        for (const auto& list : *model.GetCollection()) {
            text += (text.empty() ? "" : "; ") + list->m_strName + (list->m_bExpanded ? "+" : "") + ":";
            for (const auto& screen : list->m_aScreens)
                text += " " + screen->m_strName;
        }
        return text;
    }
    std::vector<std::string> Names(const std::vector<CScreenPanelItem>& items)
    {
        std::vector<std::string> names;
        for (const CScreenPanelItem& item : items)
            names.push_back(item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName);
        return names;
    }
    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::optional<CScreenPanelModel> m_client;
    std::optional<CScreenPanelModel> m_server;
    int m_nRebuilds = 0;
    std::vector<CVYXScreenBase*> m_aShown;
    std::vector<CScreenPanelItem> m_aEdited;
    int m_nStep = 0;
};

TEST_F(ScreenPanelTest, MovesWithinAndAcrossLists)
{
    struct Case {
        const char* list;
        const char* screen; // empty: the list itself
        bool up;
        bool possible;
        const char* tree;
        const char* listAfter; // the moved item's list afterwards
    };
    const Case cases[] = {
        {"Alpha", "Two", true, true, "Alpha+: Two One; Beta: Three", "Alpha"},
        {"Alpha", "One", false, true, "Alpha+: Two One; Beta: Three", "Alpha"},
        // Over the edge: to the start of the next list, which opens, or the end of the previous.
        {"Alpha", "Two", false, true, "Alpha+: One; Beta+: Two Three", "Beta"},
        {"Beta", "Three", true, true, "Alpha+: One Two Three; Beta:", "Alpha"},
        {"Alpha", "One", true, false, "Alpha+: One Two; Beta: Three", "Alpha"},
        {"Beta", "Three", false, false, "Alpha+: One Two; Beta: Three", "Beta"},
        {"Beta", "", true, true, "Beta: Three; Alpha+: One Two", "Beta"},
        {"Alpha", "", true, false, "Alpha+: One Two; Beta: Three", "Alpha"},
        {"Beta", "", false, false, "Alpha+: One Two; Beta: Three", "Beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + "/" + c.screen + (c.up ? " up" : " down"));
        MakeDocument();
        LayOutClient();
        const CScreenPanelItem item = Item(c.list, c.screen);
        Select(*m_client, {item});
        EXPECT_EQ(m_client->CanRun(c.up ? kListMoveUp : kListMoveDown), c.possible);
        m_client->Run(c.up ? kListMoveUp : kListMoveDown);
        EXPECT_EQ(Tree(*m_client), c.tree);
        EXPECT_EQ(m_doc->IsModified(), c.possible);
        EXPECT_EQ(m_client->CanUndo(), c.possible);
        // The moved item stays the only selection.
        ASSERT_EQ(m_client->GetSelection().size(), 1u);
        EXPECT_EQ(m_client->GetSelection().front().m_pScreen, item.m_pScreen);
        EXPECT_EQ(m_client->GetSelection().front().m_pList->m_strName, c.listAfter);
    }
    // Two selected items do not move.
    MakeDocument();
    LayOutClient();
    Select(*m_client, {Item("Alpha", "Two"), Item("Beta", "Three")});
    EXPECT_FALSE(m_client->CanRun(kListMoveUp));
    EXPECT_FALSE(m_client->CanRun(kListMoveDown));
}

TEST_F(ScreenPanelTest, GalleryScreensGoAfterTheSelectedScreenInReverseOrder)
{
    LayOutClient();
    for (const char* name : {"S", "C", "B", "A"})
        Write(std::string(name) + ".dat", ScreenFile(name));
    // One of the project's names is taken already.
    Write("One.dat", ScreenFile("One"));
    Select(*m_client, {Item("Beta", "Three")});
    EXPECT_EQ(m_client->Add({P("A.dat"), P("B.dat"), P("missing.dat"), P("C.dat")}), 3);
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Three C B A");
    EXPECT_EQ(m_notifier.m_shown, std::vector<std::string>{"Error: Failed to add screen: " + P("missing.dat")});
    EXPECT_EQ(Names(m_client->GetSelection()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_aShown.back(), m_doc->ScreenLists().FindScreenInList("C", List("Beta")));
    EXPECT_TRUE(m_doc->IsModified());

    // With a list selected they are appended in order; names stay unique in the project.
    Select(*m_client, {Item("Alpha")});
    EXPECT_EQ(m_client->Add({P("S.dat"), P("One.dat")}), 2);
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two S One 01; Beta: Three C B A");

    // Nothing selected: the last list. A pane without lists adds nothing.
    Select(*m_client, {});
    m_client->Add({P("S.dat")});
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two S One 01; Beta: Three C B A S 01");
    m_doc->ServerData().m_aScreenLists.clear();
    m_server->Reload();
    EXPECT_FALSE(m_server->CanRun(kScreensAdd));
    EXPECT_EQ(m_server->Add({P("S.dat")}), 0);
}

TEST_F(ScreenPanelTest, NewListsAreNumberedAcrossBothPanes)
{
    LayOutClient();
    const size_t undoBefore = m_client->GetUndoCount();
    m_client->AddList();
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Three; New List 01:");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_client->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(Names(m_client->GetSelection()), std::vector<std::string>{"New List 01"});
    // The server pane sees the client's list; with a list selected the new one follows it.
    Select(*m_server, {{m_doc->ServerData().m_aScreenLists.front().get(), nullptr}});
    m_server->AddList();
    m_server->AddList();
    EXPECT_EQ(Tree(*m_server), "Server Screens:; New List 02:; New List 03:");
    Select(*m_client, {Item("Alpha")});
    m_client->AddList();
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; New List 04:; Beta: Three; New List 01:");
}

TEST_F(ScreenPanelTest, RenameChecksNamesAcrossTheProject)
{
    LayOutClient();
    auto& serverList = *m_doc->ServerData().m_aScreenLists.front();
    AddScreen(serverList, "Remote");
    // Another screen's exact name, differing from Two's only in case.
    AddScreen(serverList, "TWO");
    // The Screen ID box of Screen Properties takes 255 characters.
    const std::string longest(255, 'x');
    const std::string tooLong(256, 'x');
    struct Case {
        const char* list;
        const char* screen;
        const char* text;
        CScreenPanelModel::ERename result;
        const char* name; // afterwards
        const char* message;
    };
    using R = CScreenPanelModel::ERename;
    const Case cases[] = {
        {"Alpha", "One", "ONE", R::kAccepted, "ONE", ""},
        {"Alpha", "One", "Two", R::kEditAgain, "One", "Duplicate Screen ID: That Screen ID is already in use."},
        {"Alpha", "One", "Remote", R::kEditAgain, "One", "Duplicate Screen ID: That Screen ID is already in use."},
        {"Alpha", "One", "two", R::kAccepted, "two", ""},
        {"Alpha", "Two", "TWO", R::kEditAgain, "Two", "Duplicate Screen ID: That Screen ID is already in use."},
        {"Alpha", "One", tooLong.c_str(), R::kRefused, "One", ""},
        {"Alpha", "One", longest.c_str(), R::kAccepted, longest.c_str(), ""},
        {"Alpha", "One", "", R::kEditAgain, "One", "Notice: Please enter a Screen ID."},
        {"Alpha", "", "", R::kRefused, "Alpha", ""},
        {"Alpha", "", "Server Screens", R::kEditAgain, "Alpha",
         "Duplicate Screen List ID: That Screen List ID is already in use."},
        {"Alpha", "", "beta", R::kAccepted, "beta", ""},
        {"Alpha", "", "ALPHA", R::kAccepted, "ALPHA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + "/" + c.screen + " -> " + c.text);
        CScreenPanelItem item = Item(c.list, c.screen);
        const std::string before = item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName;
        m_notifier.m_shown.clear();
        m_doc->SetModifiedFlag(false);
        const size_t undoBefore = m_client->GetUndoCount();
        EXPECT_EQ(m_client->Rename(item, c.text), c.result);
        const std::string after = item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName;
        EXPECT_EQ(after, c.name);
        EXPECT_EQ(m_notifier.m_shown, std::string(c.message).empty() ? std::vector<std::string>{}
                                                                      : std::vector<std::string>{c.message});
        const bool changed = after != before;
        EXPECT_EQ(m_doc->IsModified(), changed);
        EXPECT_EQ(m_client->GetUndoCount(), undoBefore + (changed ? 1 : 0));
        // Back for the next case.
        (item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName) = before;
    }
}

TEST_F(ScreenPanelTest, ExpandingChangesNeitherTheDocumentNorTheHistory)
{
    LayOutClient();
    const size_t undoBefore = m_client->GetUndoCount();
    m_client->SetExpanded(Item("Beta"), true);
    m_client->SetExpanded(Item("Alpha"), false);
    EXPECT_EQ(Tree(*m_client), "Alpha: One Two; Beta+: Three");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_client->GetUndoCount(), undoBefore);
}

TEST_F(ScreenPanelTest, RemovingAListTakesItsSelectedScreensAlong)
{
    LayOutClient();
    Select(*m_client, {Item("Alpha"), Item("Alpha", "Two"), Item("Beta", "Three")});
    ASSERT_TRUE(m_client->CanRun(kScreensRemove));
    m_client->Run(kScreensRemove);
    EXPECT_EQ(Tree(*m_client), "Beta:");
    EXPECT_TRUE(m_client->GetSelection().empty());
    EXPECT_EQ(m_aShown.back(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(m_client->CanRun(kScreensRemove));
}

// The document's mark for a screen gone reloads both panes, which starts their undo again: what a
// pane takes out itself (and what its undo puts back) must not raise it, or the pane could not undo it.
TEST_F(ScreenPanelTest, WhatAPaneTakesOutStaysInItsUndoWithoutReloadingThePanes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> selected; // list, screen (empty: the list)
        int command;
        const char* tree;
    };
    const Case cases[] = {
        {"remove a screen", {{"Alpha", "Two"}}, kScreensRemove, "Alpha+: One; Beta: Three"},
        {"remove a list", {{"Beta", ""}}, kScreensRemove, "Alpha+: One Two"},
        {"cut a screen", {{"Alpha", "One"}}, kEditCut, "Alpha+: Two; Beta: Three"},
        {"move over the edge", {{"Alpha", "Two"}}, kListMoveDown, "Alpha+: One; Beta+: Two Three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        LayOutClient();
        const int reloads = m_designer.m_nReloads;
        std::vector<CScreenPanelItem> items;
        for (const auto& [list, screen] : c.selected)
            items.push_back(Item(list, screen));
        Select(*m_client, items);
        ASSERT_TRUE(m_client->CanRun(c.command));
        m_client->Run(c.command);
        EXPECT_EQ(Tree(*m_client), c.tree);
        EXPECT_EQ(m_designer.m_nReloads, reloads);
        ASSERT_TRUE(m_client->CanRun(kEditUndo));
        m_client->Run(kEditUndo);
        EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Three");
        EXPECT_EQ(m_designer.m_nReloads, reloads);
    }
}

TEST_F(ScreenPanelTest, UndoReturnsToTheLoadedState)
{
    LayOutClient();
    EXPECT_FALSE(m_client->CanRun(kEditUndo));
    Select(*m_client, {Item("Alpha", "One")});
    m_client->Run(kListMoveDown);
    m_aShown.clear();
    ASSERT_TRUE(m_client->CanRun(kEditUndo));
    m_client->Run(kEditUndo);
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Three");
    EXPECT_FALSE(m_client->CanRun(kEditUndo));
    // The screens are new objects: nothing still points at the old ones; the selection keeps its
    // row, on the screen read anew there.
    EXPECT_EQ(m_client->GetSelection(), std::vector<CScreenPanelItem>{Item("Alpha", "Two")});
    EXPECT_EQ(m_aShown, (std::vector<CVYXScreenBase*>{nullptr, Item("Alpha", "Two").m_pScreen}));
    ASSERT_TRUE(m_client->CanRun(kEditRedo));
    m_client->Run(kEditRedo);
    EXPECT_EQ(Tree(*m_client), "Alpha+: Two One; Beta: Three");
    EXPECT_FALSE(m_client->CanRun(kEditRedo));
    // A reload starts the history again.
    m_client->Reload();
    EXPECT_FALSE(m_client->CanRun(kEditUndo));
}

// A reload leaves the pane's undo base to be written when first needed: every kind of change
// writes it before it changes anything, so undo comes back to the reloaded state.
TEST_F(ScreenPanelTest, EachFirstChangeAfterAReloadUndoesToTheReloadedState)
{
    LayOutClient();
    const std::string loaded = Tree(*m_client);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"rename", [this] { m_client->Rename(Item("Alpha", "One"), "Uno"); }},
        {"remove", [this] { Select(*m_client, {Item("Beta")}); m_client->Run(kScreensRemove); }},
        {"move", [this] { Select(*m_client, {Item("Alpha", "Two")}); m_client->Run(kListMoveDown); }},
        {"new list", [this] { m_client->AddList(); }},
        {"collapse, then rename",
         [this] {
             m_client->SetExpanded(Item("Alpha"), false);
             m_client->Rename(Item("Beta"), "Gamma");
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        m_client->Reload();
        change();
        ASSERT_NE(Tree(*m_client), loaded);
        m_client->UndoChange();
        EXPECT_EQ(Tree(*m_client), loaded);
        EXPECT_FALSE(m_client->CanUndo());
    }
}

// After an open the document's and the panes' bases are written on workers; a rename made before
// they are written waits for them: the pane undoes it to the screens as opened, and the document's
// base holds the project as opened.
TEST_F(ScreenPanelTest, ARenameWhileTheBasesAreWrittenOnWorkersUndoesToTheOpenedState)
{
    LayOutClient();
    m_doc->ClearUndo();
    m_doc->DeferCheckpoint();
    auto bytes = [this] {
        std::string out;
        CArchive ar(out);
        ar.SetEachObjectWrittenOnce();
        m_doc->Serialize(ar);
        return out;
    };
    const std::string opened = bytes();
    const std::string loaded = Tree(*m_client);
    m_doc->StartDeferredCheckpoint();
    m_client->StartDeferredCheckpoint();
    m_server->StartDeferredCheckpoint();

    m_client->Rename(Item("Alpha", "One"), "Uno");
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    m_client->UndoChange();
    EXPECT_EQ(Tree(*m_client), loaded);
    m_client->RedoChange();
    EXPECT_EQ(Tree(*m_client), "Alpha+: Uno Two; Beta: Three");

    m_doc->TakeDeferredCheckpoint();
    m_doc->SessionVars().SetVar("%ProductName%", "Other", 10);
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(bytes(), opened);
}

// The pane's checkpoints write again only the screens its changes touched; a screen the
// document changed in between is still taken as it is then, and every undo and redo comes back
// to the pane exactly as it was.
TEST_F(ScreenPanelTest, UndoAndRedoBringBackEachStateWithChangesMadeElsewhere)
{
    LayOutClient();
    std::vector<std::string> states = {Tree(*m_client)};
    const std::vector<std::function<void()>> changes = {
        [this] { m_client->Rename(Item("Alpha", "One"), "Uno"); },
        [this] {
            m_doc->ScreenLists().FindScreenInList("Three", List("Beta"))->m_strName = "Tres";
            m_doc->SaveCheckpoint();
            m_client->Rename(Item("Alpha", "Two"), "Dos");
        },
        [this] { Select(*m_client, {Item("Alpha", "Uno")}); m_client->Run(kListMoveDown); },
        [this] { Select(*m_client, {Item("Alpha", "Dos")}); m_client->Run(kScreensRemove); },
        [this] { m_client->Rename(Item("Beta", "Tres"), "Trois"); },
    };
    for (const auto& change : changes) {
        change();
        states.push_back(Tree(*m_client));
    }
    ASSERT_EQ(states.back(), "Alpha+: Uno; Beta: Trois");
    for (size_t i = changes.size(); i-- > 0;) {
        m_client->UndoChange();
        EXPECT_EQ(Tree(*m_client), states[i]) << "undo to state " << i;
    }
    for (size_t i = 1; i <= changes.size(); ++i) {
        m_client->RedoChange();
        EXPECT_EQ(Tree(*m_client), states[i]) << "redo to state " << i;
    }
}

// A cancelled sheet still keeps the page it showed last, with no snapshot of its own; the next
// change's snapshot holds it, so undo and redo of that change keep it too.
TEST_F(ScreenPanelTest, WhatACancelledSheetKeptReachesTheNextSnapshot)
{
    LayOutClient();
    CScreenPanelModel::SHooks hooks;
    hooks.m_RunProperties = [](CVYXScreenBase& screen, const std::vector<std::string>&) {
        screen.m_nLastPropertyPage = 3;
        return false;
    };
    m_client->SetHooks(hooks);
    Select(*m_client, {Item("Alpha", "Two")});
    m_client->Run(kScreensProperties);
    EXPECT_FALSE(m_client->CanUndo());
    m_client->Rename(Item("Alpha", "One"), "Uno");
    m_client->UndoChange();
    m_client->RedoChange();
    EXPECT_EQ(Tree(*m_client), "Alpha+: Uno Two; Beta: Three");
    EXPECT_EQ(m_doc->ScreenLists().FindScreenInList("Two", List("Alpha"))->m_nLastPropertyPage, 3);
}

TEST_F(ScreenPanelTest, ACopiedListHoldsItsScreensOnce)
{
    LayOutClient();
    Select(*m_client, {Item("Alpha"), Item("Alpha", "Two"), Item("Beta", "Three")});
    ASSERT_TRUE(m_client->Copy());
    const std::string text = *m_clipboard.GetText();
    EXPECT_EQ(text.rfind("<VYX7_CB_SCREENS>", 0), 0u);
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(text));
    ASSERT_TRUE(doc.FindElement("VYX7_CB_SCREENS"));
    std::vector<std::string> children;
    while (doc.FindChildElement())
        children.push_back(doc.GetChildElementName());
    EXPECT_EQ(children, (std::vector<std::string>{"ScreenList", "Screen"}));
    // Pasted into the server pane: the list with both its screens, all renamed.
    EXPECT_TRUE(m_server->CanRun(kEditPaste));
    m_server->Run(kEditPaste);
    // Nothing selected there: the list goes last and the screen after it into it.
    EXPECT_EQ(Tree(*m_server), "Server Screens:; Alpha 01+: One 01 Two 01 Three 01");
    EXPECT_EQ(Names(m_server->GetSelection()), (std::vector<std::string>{"Alpha 01", "Three 01"}));
    EXPECT_TRUE(m_server->CanUndo());
}

// A screen holding a character no XML file can hold (read from a file) is not copied without it:
// the message names it, and a Cut keeps the screen.
TEST_F(ScreenPanelTest, ACutOfAScreenThatCannotBeCopiedWholeKeepsIt)
{
    LayOutClient();
    AddScreen(*List("Beta"), "Paged", "a = 1\f");
    const std::string tree = Tree(*m_client);
    m_clipboard.SetText("before", true);
    m_notifier.m_shown.clear();
    Select(*m_client, {Item("Beta", "Paged")});
    m_client->Cut();
    EXPECT_EQ(Tree(*m_client), tree);
    EXPECT_EQ(*m_clipboard.GetText(), "before");
    EXPECT_EQ(m_notifier.m_shown, std::vector<std::string>{"Error: The character U+000C in \"Script\" cannot be stored "
                                                           "in an XML file. Nothing was copied."});
}

// Records from another program holding such a character are refused whole at the paste: pasted,
// they could be neither saved nor copied again.
TEST_F(ScreenPanelTest, APasteHoldingACharacterNoXmlFileCanHoldIsRefusedWhole)
{
    LayOutClient();
    const std::string tree = Tree(*m_client);
    Select(*m_client, {Item("Beta", "")});
    m_clipboard.SetText("<VYX7_CB_SCREENS><Screen><Type>100</Type><Name>Fine</Name></Screen>"
                        "<Screen><Type>100</Type><Name>A\x01" "B</Name></Screen></VYX7_CB_SCREENS>",
                        true);
    m_notifier.m_shown.clear();
    m_client->Paste();
    EXPECT_EQ(Tree(*m_client), tree);
    EXPECT_EQ(m_notifier.m_shown,
              std::vector<std::string>{"Error: The character U+0001 in \"VYX7_CB_SCREENS/Screen/Name\" cannot be "
                                       "stored in an XML file. Nothing was pasted."});
}

TEST_F(ScreenPanelTest, PastedCopiesOfAScreenAreNumbered)
{
    LayOutClient();
    m_client->Rename(Item("Alpha", "One"), "Welcome");
    Select(*m_client, {Item("Alpha", "Welcome")});
    m_client->Copy();
    m_client->Paste();
    Select(*m_client, {Item("Beta")});
    m_client->Paste();
    EXPECT_EQ(Tree(*m_client), "Alpha+: Welcome 01 Welcome Two; Beta: Three Welcome 02");
    EXPECT_EQ(m_aShown.back(), m_doc->ScreenLists().FindScreenInList("Welcome 02", List("Beta")));
}

TEST_F(ScreenPanelTest, ScreensPasteBeforeTheSelectedScreenInClipboardOrder)
{
    LayOutClient();
    Select(*m_client, {Item("Alpha", "One"), Item("Alpha", "Two")});
    m_client->Copy();
    Select(*m_client, {Item("Beta", "Three")});
    m_client->Paste();
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: One 01 Two 01 Three");
    // Cut takes them out again.
    Select(*m_client, {Item("Beta", "One 01")});
    m_client->Run(kEditCut);
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Two 01 Three");
    EXPECT_NE(m_clipboard.GetText()->find("One 01"), std::string::npos);
}

TEST_F(ScreenPanelTest, AnEmptyPanePastesOnlyAfterAScreenList)
{
    LayOutClient();
    m_doc->ServerData().m_aScreenLists.clear();
    m_server->Reload();
    const std::string screen = "<Screen><Type>100</Type><Name>Loose</Name></Screen>";
    const std::string list = "<ScreenList><Name>Bundle</Name><Expanded>1</Expanded><RV20Screens>"
                             "<Screen><Type>100</Type><Name>Inner</Name></Screen></RV20Screens></ScreenList>";
    // Paste is offered from the clipboard's formats alone, in both panes; the paste reads the
    // text, and the empty pane takes nothing without a list.
    CopyTextToClipboard("<VYX7_CB_SCREENS>" + screen + "</VYX7_CB_SCREENS>", true);
    const int reads = m_clipboard.GetReadCount();
    EXPECT_TRUE(m_server->CanRun(kEditPaste));
    EXPECT_TRUE(m_client->CanRun(kEditPaste));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads);
    m_server->Run(kEditPaste);
    EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    EXPECT_EQ(Tree(*m_server), "");
    // The root is found in any letter case, but an empty pane reads the whole text, whose root
    // must be spelled exactly.
    CopyTextToClipboard("<vyx7_cb_screens>" + screen + list + screen + "</vyx7_cb_screens>", true);
    m_server->Run(kEditPaste);
    EXPECT_EQ(Tree(*m_server), "");
    CopyTextToClipboard("<VYX7_CB_SCREENS>" + screen + list + screen + "</VYX7_CB_SCREENS>", true);
    ASSERT_TRUE(m_server->CanRun(kEditPaste));
    m_server->Run(kEditPaste);
    EXPECT_EQ(Tree(*m_server), "Bundle+: Inner Loose");
}

TEST_F(ScreenPanelTest, ClipboardTextThatDoesNotReadIsSkippedElementByElement)
{
    LayOutClient();
    Select(*m_client, {Item("Beta", "Three")});
    const char* texts[] = {
        "",
        "not xml at all",
        "<VYX7_CB_SCREENS><Screen><Type>1",
        "<Other><Screen><Type>100</Type><Name>X</Name></Screen></Other>",
        // Past the first 72 characters the root does not count.
        ("<!-- a comment that is long enough to push the root beyond the limit -->"
         "<VYX7_CB_SCREENS><Screen><Type>100</Type><Name>X</Name></Screen></VYX7_CB_SCREENS>"),
    };
    for (const char* text : texts) {
        CopyTextToClipboard(text, true);
        m_client->Paste();
    }
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Beta: Three");
    CopyTextToClipboard("<VYX7_CB_SCREENS>"
                        "<Screen><Name>No type</Name></Screen>"
                        "<Screen><Type>145</Type><Name>No kind</Name></Screen>"
                        "<Screen><Type>100</Type></Screen>"
                        "<ScreenList><Name>Empty</Name><RV20Screens><Screen><Type>9</Type></Screen></RV20Screens></ScreenList>"
                        "<Unknown/>"
                        "<Screen><Type>100</Type><Name>Good</Name></Screen>"
                        "</VYX7_CB_SCREENS>",
                        true);
    m_client->Paste();
    EXPECT_EQ(Tree(*m_client), "Alpha+: One Two; Empty: Good; Beta: Three");
}

TEST_F(ScreenPanelTest, CommandStatesFollowTheSelection)
{
    LayOutClient();
    const std::vector<int> single = {kScreensRename, kScreensProperties};
    const std::vector<int> any = {kScreensRemove, kEditDelete, kEditCut, kEditCopy, kScreensDeselectAll};
    for (int id : single)
        EXPECT_FALSE(m_client->CanRun(id)) << id;
    for (int id : any)
        EXPECT_FALSE(m_client->CanRun(id)) << id;
    EXPECT_TRUE(m_client->CanRun(kEditSelectAll));
    Select(*m_client, {Item("Alpha", "One")});
    for (int id : single)
        EXPECT_TRUE(m_client->CanRun(id)) << id;
    // Add to Gallery and Import Language need their dialogs.
    EXPECT_FALSE(m_client->CanRun(kScreensAddToGallery));
    EXPECT_FALSE(m_client->CanRun(kScreensImportLanguage));
    m_client->Run(kEditSelectAll);
    EXPECT_EQ(m_client->GetSelection().size(), 5u);
    EXPECT_FALSE(m_client->CanRun(kEditSelectAll));
    for (int id : single)
        EXPECT_FALSE(m_client->CanRun(id)) << id;
    for (int id : any)
        EXPECT_TRUE(m_client->CanRun(id)) << id;
    m_client->Run(kScreensDeselectAll);
    EXPECT_TRUE(m_client->GetSelection().empty());
    // Find and Replace are the editor's.
    EXPECT_FALSE(m_client->CanRun(kEditFind));
}

TEST_F(ScreenPanelTest, PropertiesOfAListEditItsLabelAndOfAScreenRunTheSheet)
{
    LayOutClient();
    CVYXScreenBase* seen = nullptr;
    CScreenPanelModel::SHooks hooks;
    hooks.m_EditLabel = [this](const CScreenPanelItem& item) { m_aEdited.push_back(item); };
    std::vector<std::string> names;
    hooks.m_RunProperties = [&seen, &names](CVYXScreenBase& screen, const std::vector<std::string>& screenNames) {
        seen = &screen;
        names = screenNames;
        screen.m_strName = "Renamed";
        return true;
    };
    m_client->SetHooks(hooks);
    Select(*m_client, {Item("Beta")});
    m_client->Run(kScreensProperties);
    EXPECT_EQ(Names(m_aEdited), std::vector<std::string>{"Beta"});
    Select(*m_client, {Item("Beta", "Three")});
    m_client->Run(kScreensProperties);
    EXPECT_EQ(seen->m_strName, "Renamed");
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_client->CanUndo());
}

// A new selection keeps the items still selected in their order, then adds the others once each,
// in the order given.
TEST_F(ScreenPanelTest, ASelectionKeepsItsOrderAndAddsNewItemsOnce)
{
    LayOutClient();
    const CScreenPanelItem one = Item("Alpha", "One");
    const CScreenPanelItem three = Item("Beta", "Three");
    const CScreenPanelItem beta = Item("Beta");
    m_client->SetSelection({three, one}, one);
    m_client->SetSelection({one, beta, three, beta, one}, beta);
    EXPECT_TRUE(m_client->GetSelection() == (std::vector<CScreenPanelItem>{three, one, beta}));
    m_client->SetSelection({beta, three}, three);
    EXPECT_TRUE(m_client->GetSelection() == (std::vector<CScreenPanelItem>{three, beta}));
    m_client->SetSelection({}, {});
    EXPECT_TRUE(m_client->GetSelection().empty());
}

TEST_F(ScreenPanelTest, SelectionShowsTheNewlySelectedOrTheCaret)
{
    LayOutClient();
    const CScreenPanelItem one = Item("Alpha", "One");
    const CScreenPanelItem three = Item("Beta", "Three");
    m_aShown.clear();
    m_client->SetSelection({one}, one);
    m_client->OnSelectionChanged(&one);
    m_client->SetSelection({one, three, Item("Beta")}, three);
    m_client->OnSelectionChanged(nullptr);
    m_client->SetSelection({Item("Beta")}, Item("Beta"));
    m_client->OnSelectionChanged(nullptr);
    EXPECT_EQ(m_aShown, (std::vector<CVYXScreenBase*>{one.m_pScreen, three.m_pScreen, nullptr}));
    m_client->SelectFirstScreen();
    EXPECT_EQ(Names(m_client->GetSelection()), std::vector<std::string>{"One"});
    EXPECT_EQ(m_aShown.back(), one.m_pScreen);
}

} // namespace

// Client lists "Alpha", "Beta" and "Gamma" of screens "A1".."A6", "B1".."B6", "G1".."G6".
class ScreenPanelUndoTest : public ScreenPanelTest {
protected:
    void LayOutMany()
    {
        m_doc->ClientData().m_aScreenLists.clear();
        for (const std::string name : {"Alpha", "Beta", "Gamma"}) {
            auto list = std::make_unique<CScreenListData>();
            list->m_strName = name;
            list->m_bExpanded = 1;
            for (int i = 1; i <= 6; ++i)
                AddScreen(*list, name.substr(0, 1) + std::to_string(i), "x = " + std::to_string(i));
            m_doc->ClientData().m_aScreenLists.push_back(std::move(list));
        }
        m_client->Reload();
        m_server->Reload();
    }
    // The instance of every screen in tree order: a screen read anew has a new one.
    std::vector<uint64_t> Instances() const
    {
        std::vector<uint64_t> ids;
        for (const auto& list : *m_client->GetCollection())
            for (const auto& screen : list->m_aScreens)
                ids.push_back(screen->GetInstanceId());
        return ids;
    }
    std::string Saved()
    {
        EXPECT_TRUE(m_doc->OnSaveDocument(P("saved.rv2")));
        return Read("saved.rv2");
    }
};

// An undo or redo of a change to one screen reads that screen anew and keeps every other screen
// and every list; the window is told which screen took which one's place, and the selection and
// the caret on the renamed screen stay on its row, the preview showing the new screen.
TEST_F(ScreenPanelUndoTest, UndoAndRedoOfARenameReadOnlyTheRenamedScreen)
{
    LayOutMany();
    std::vector<SReplacedScreen> told;
    int rebuilt = 0;
    CScreenPanelModel::SHooks hooks;
    hooks.m_Rebuild = [&rebuilt] { ++rebuilt; };
    hooks.m_ShowRestored = [&told](const std::vector<SReplacedScreen>* replaced) {
        ASSERT_NE(replaced, nullptr);
        told = *replaced;
    };
    hooks.m_ShowInPreview = [this](CVYXScreenBase* screen) { m_aShown.push_back(screen); };
    m_client->SetHooks(std::move(hooks));
    Select(*m_client, {Item("Alpha", "A1"), Item("Beta", "B3")});
    m_client->Rename(Item("Beta", "B3"), "Bee");
    const std::vector<uint64_t> before = Instances();
    std::vector<const CScreenListData*> lists;
    for (const auto& list : *m_client->GetCollection())
        lists.push_back(list.get());
    const size_t renamed = 6 + 2;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        const CVYXScreenBase* old = List("Beta")->m_aScreens[2].get();
        if (step % 2 == 0)
            m_client->UndoChange();
        else
            m_client->RedoChange();
        const std::vector<uint64_t> after = Instances();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            if (i == renamed)
                EXPECT_NE(after[i], before[i]);
            else
                EXPECT_EQ(after[i], before[i]) << "screen " << i;
        }
        for (size_t i = 0; i < lists.size(); ++i)
            EXPECT_EQ((*m_client->GetCollection())[i].get(), lists[i]);
        const CScreenPanelItem now = {List("Beta"), List("Beta")->m_aScreens[2].get()};
        EXPECT_EQ(now.m_pScreen->m_strName, step % 2 == 0 ? "B3" : "Bee");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].m_pList, now.m_pList);
        EXPECT_EQ(told[0].m_pOld, old);
        EXPECT_EQ(told[0].m_pNew, now.m_pScreen);
        EXPECT_EQ(m_client->GetSelection(), (std::vector<CScreenPanelItem>{Item("Alpha", "A1"), now}));
        EXPECT_EQ(m_client->GetCaret(), now);
        EXPECT_EQ(m_aShown.back(), now.m_pScreen);
    }
    EXPECT_EQ(rebuilt, 0);
}

// Whatever else changed between a rename and its undo (nothing, the document elsewhere, a list
// closed, the other pane), undo and redo keep the selection and the caret on their rows, the
// renamed one included, and the preview shows the caret's screen: the lists may have been read
// anew as new objects, but the rows stand where they stood.
TEST_F(ScreenPanelUndoTest, UndoAndRedoOfARenameKeepTheSelectionOnItsRows)
{
    const std::vector<std::pair<const char*, std::function<void()>>> between = {
        {"nothing", [] {}},
        {"a screen changed by the document", [this] {
             List("Gamma")->m_aScreens[0]->m_strName = "Gee";
             m_doc->SaveCheckpoint();
         }},
        {"a list closed", [this] { m_client->SetExpanded(Item("Alpha"), false); }},
        {"the other pane changed", [this] { m_server->AddList(); }},
    };
    for (const auto& [what, change] : between) {
        SCOPED_TRACE(what);
        MakeDocument();
        LayOutMany();
        m_aShown.clear();
        Select(*m_client, {Item("Alpha", "A1"), Item("Beta", "B3")});
        ASSERT_EQ(m_client->Rename(Item("Beta", "B3"), "Bee"), CScreenPanelModel::ERename::kAccepted);
        change();
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            if (step % 2 == 0)
                m_client->UndoChange();
            else
                m_client->RedoChange();
            const std::string renamed = step % 2 == 0 ? "B3" : "Bee";
            EXPECT_EQ(Names(m_client->GetSelection()), (std::vector<std::string>{"A1", renamed}));
            const CScreenPanelItem row = {List("Beta"), List("Beta")->m_aScreens[2].get()};
            EXPECT_EQ(m_client->GetSelection().back(), row);
            EXPECT_EQ(m_client->GetCaret(), row);
            ASSERT_FALSE(m_aShown.empty());
            EXPECT_EQ(m_aShown.back(), row.m_pScreen);
        }
    }
}

// A list opened or closed since the last change is saved as it is, without an undo step of its
// own: an undo brings back the lists as they were before that change, flags included.
TEST_F(ScreenPanelUndoTest, AnUndoAfterAListWasClosedBringsBackTheListsAsSaved)
{
    LayOutMany();
    const std::string saved = Saved();
    m_client->Rename(Item("Alpha", "A2"), "Second");
    m_client->SetExpanded(Item("Gamma"), false);
    m_client->UndoChange();
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(Tree(*m_client), "Alpha+: A1 A2 A3 A4 A5 A6; Beta+: B1 B2 B3 B4 B5 B6; Gamma+: G1 G2 G3 G4 G5 G6");
}

// Undo after undo and redo after redo, over adds, removals, renames and moves, each brings back
// exactly the project saved before (or after) that change.
TEST_F(ScreenPanelUndoTest, UndoAndRedoChainsSaveAsTheProjectDidBeforeEachChange)
{
    LayOutMany();
    const std::vector<std::function<void()>> kinds = {
        [this] { m_client->Rename(Item("Alpha", "A1"), "A1" + std::to_string(m_nStep)); },
        [this] { Select(*m_client, {Item("Beta", "B2")}); m_client->Run(kListMoveDown); },
        [this] { Select(*m_client, {Item("Gamma", "G" + std::to_string(m_nStep % 6 + 1))}); m_client->Run(kScreensRemove); },
        [this] { Select(*m_client, {Item("Beta")}); m_client->AddList(); },
        [this] { Select(*m_client, {Item("Alpha", "A2")}); m_client->Copy(); m_client->Paste(); },
        [this] { Select(*m_client, {Item("Alpha", "A3")}); m_client->Run(kListMoveUp); },
        [this] { m_client->Rename(Item("Beta", "B4"), "B4" + std::to_string(m_nStep)); },
    };
    std::vector<std::string> saves = {Saved()};
    for (m_nStep = 0; m_nStep < 100 && saves.size() < 26; ++m_nStep) {
        const size_t undo = m_client->GetUndoCount();
        kinds[static_cast<size_t>(m_nStep) % kinds.size()]();
        if (m_client->GetUndoCount() > undo)
            saves.push_back(Saved());
    }
    ASSERT_EQ(m_client->GetUndoCount(), 26u);
    for (size_t i = saves.size() - 1; i-- > 0;) {
        m_client->UndoChange();
        ASSERT_EQ(Saved(), saves[i]) << "undo to state " << i;
    }
    EXPECT_FALSE(m_client->CanUndo());
    for (size_t i = 1; i < saves.size(); ++i) {
        m_client->RedoChange();
        ASSERT_EQ(Saved(), saves[i]) << "redo to state " << i;
    }
    // Undo and redo mixed, each undo followed by a redo and a second undo.
    for (size_t i = saves.size() - 1; i-- > 20;) {
        m_client->UndoChange();
        m_client->RedoChange();
        m_client->UndoChange();
        ASSERT_EQ(Saved(), saves[i]) << "undo, redo and undo to state " << i;
    }
}

// Screens changed outside the pane, with the pane told to start its undo again: an undo goes
// back no further than that change, and keeps it.
TEST_F(ScreenPanelUndoTest, AnUndoAfterAnOutsideChangeKeepsThatChange)
{
    LayOutMany();
    m_client->Rename(Item("Alpha", "A1"), "First");
    (*m_client->GetCollection())[2]->m_aScreens[1]->m_strName = "Outside";
    m_client->RestartUndo();
    m_client->Rename(Item("Beta", "B1"), "Second");
    const std::string renamed = Saved();
    m_client->UndoChange();
    EXPECT_EQ(Tree(*m_client), "Alpha+: First A2 A3 A4 A5 A6; Beta+: B1 B2 B3 B4 B5 B6; Gamma+: G1 Outside G3 G4 G5 G6");
    EXPECT_FALSE(m_client->CanUndo());
    m_client->RedoChange();
    EXPECT_EQ(Saved(), renamed);
}

// Every event script of a screen comes back exactly from an undo, short, long, and longer than
// the texts a snapshot shares (a screen, being a record, holds its own copy): by reading the
// screen anew (a removal) and in place (a rename), and the project then saves as it did before.
// Only the kind's own events are set: reading a screen's binary form drops any other event.
TEST_F(ScreenPanelUndoTest, AnUndoBringsBackEveryEventScriptOfAScreen)
{
    for (const size_t bytes : {size_t{0}, size_t{256} << 10, CArchive::kSharedTextMin + 1}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes a script");
        LayOutMany();
        CVYXScreenBase& screen = *List("Beta")->m_aScreens[2];
        std::string text = "x = 0\r\n";
        while (text.size() < bytes)
            text += "x = \"a line of the screen's script\"\r\n";
        for (size_t i = 0; i < screen.m_aEvents.size(); ++i)
            screen.m_aEvents[i]->m_strScript = std::to_string(i) + text;
        using Events = std::vector<std::pair<std::string, std::string>>;
        const auto events = [this] {
            Events read;
            for (const auto& event : List("Beta")->m_aScreens[2]->m_aEvents)
                read.emplace_back(event->m_strName, event->m_strScript.Get());
            return read;
        };
        const Events original = events();
        m_client->Reload();
        const std::string saved = Saved();
        const auto expectAsBefore = [&](const char* change) {
            ASSERT_EQ(List("Beta")->m_aScreens[2]->m_strName, "B3") << change;
            const Events restored = events();
            ASSERT_EQ(restored.size(), original.size()) << change;
            for (size_t i = 0; i < restored.size(); ++i) {
                EXPECT_EQ(restored[i].first, original[i].first) << change;
                EXPECT_TRUE(restored[i].second == original[i].second) << change << ": " << original[i].first;
            }
            EXPECT_TRUE(Saved() == saved) << change;
        };

        Select(*m_client, {Item("Beta", "B3")});
        m_client->Run(kScreensRemove);
        ASSERT_EQ(List("Beta")->m_aScreens[2]->m_strName, "B4");
        m_client->UndoChange();
        expectAsBefore("the removal's undo");

        m_client->Rename(Item("Beta", "B3"), "Bee");
        m_client->UndoChange();
        expectAsBefore("the rename's undo");
    }
}

// Out of address space while the undo reads a large screen back: the undo is given up with its
// message, the pane shows the screens as they were and can still undo; with memory again it does.
TEST_F(ScreenPanelTest, OutOfMemoryInUndoLeavesTheScreensAsTheyWere)
{
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    LayOutClient();
    // Many events of moderate size, each read back as a copy: 128 MiB, large beside what the
    // process keeps free for reuse (its caches), which adds to the spare.
    std::string text;
    while (text.size() < (256u << 10))
        text += "x = \"a line of the screen's script\"\r\n";
    CVYXScreenBase& large = AddScreen(*List("Beta"), "Large");
    for (int i = 0; i < 512; ++i)
        large.AddEvent("Event " + std::to_string(i), "", text);
    m_client->Reload();
    const std::string before = Tree(*m_client);
    Select(*m_client, {Item("Beta", "Large")});
    m_client->Run(kScreensRemove);
    const std::string removed = Tree(*m_client);
    ASSERT_EQ(removed, "Alpha+: One Two; Beta: Three");
    m_notifier.m_shown.clear();
    const auto underLimit = [&] {
        // Room for the screen's bytes, not for its script read from them too.
        CAddressSpaceLimit limit(160u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        const int rebuilds = m_nRebuilds;
        m_client->UndoChange();
        if (m_notifier.m_shown != std::vector<std::string>{"Error: Out of memory while undoing; nothing was changed."})
            std::_Exit(3);
        if (Tree(*m_client) != removed || m_nRebuilds == rebuilds || !m_client->CanUndo() || m_client->CanRedo())
            std::_Exit(4);
        if (!limit.Lift())
            std::_Exit(5);
        m_client->UndoChange();
        if (Tree(*m_client) != before)
            std::_Exit(6);
        std::_Exit(0);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
}

// Out of address space part way through a paste: small screens or lists are in when a large one
// does not fit. The paste is taken back whole with its message: the tree, the selection, the
// preview, the undo steps and the document as they were; with memory again it pastes.
TEST_F(ScreenPanelUndoTest, OutOfMemoryInPasteTakesItAllBack)
{
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    std::string text;
    while (text.size() < (256u << 10))
        text += "x = \"a line of the screen's script\"\r\n";
    const struct {
        bool lists;
        const char* pasted;
    } cases[] = {
        {false, "Alpha+: One Two; Beta: Small Small 02 Large Three"},
        {true, "Alpha+: One Two; Small: Small Small 02; Large: Large; Beta: Three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lists ? "lists" : "screens");
        // The clipboard's records: two small screens, then one of many events of moderate size,
        // each read as a copy: 32 MiB, large beside what the process keeps free for reuse.
        MakeDocument();
        LayOutClient();
        auto small = std::make_unique<CScreenListData>();
        small->m_strName = "Small";
        AddScreen(*small, "Small");
        AddScreen(*small, "Small 02");
        auto large = std::make_unique<CScreenListData>();
        large->m_strName = "Large";
        CVYXScreenBase& largeScreen = AddScreen(*large, "Large");
        for (int i = 0; i < 128; ++i)
            largeScreen.AddEvent("Event " + std::to_string(i), "", text);
        CScreenListData* smallList = small.get();
        CScreenListData* largeList = large.get();
        m_doc->ClientData().m_aScreenLists.push_back(std::move(small));
        m_doc->ClientData().m_aScreenLists.push_back(std::move(large));
        m_client->Reload();
        if (c.lists)
            Select(*m_client, {{smallList, nullptr}, {largeList, nullptr}});
        else
            Select(*m_client, {{smallList, smallList->m_aScreens.begin()->get()},
                               {smallList, (smallList->m_aScreens.begin() + 1)->get()},
                               {largeList, &largeScreen}});
        ASSERT_TRUE(m_client->Copy());
        // The same lists and screens again, in a document where none of them is.
        MakeDocument();
        LayOutClient();
        Select(*m_client, {Item("Beta", "Three")});
        const std::string before = Tree(*m_client);
        const std::string saved = Saved();
        m_notifier.m_shown.clear();
        m_aShown.clear();
        const auto underLimit = [&] {
            // Room for the records' text and its parse, not for the large screen read from it too.
            CAddressSpaceLimit limit(80u << 20);
            if (!limit.IsSet())
                std::_Exit(2);
            m_client->Paste();
            if (m_notifier.m_shown != std::vector<std::string>{"Error: Out of memory while pasting; nothing was changed."})
                std::_Exit(3);
            if (Tree(*m_client) != before || Names(m_client->GetSelection()) != std::vector<std::string>{"Three"} ||
                !(m_client->GetCaret() == Item("Beta", "Three")))
                std::_Exit(4);
            // No pasted screen stays in the preview.
            if (!m_aShown.empty() && m_aShown.back() != Item("Beta", "Three").m_pScreen)
                std::_Exit(5);
            if (m_client->CanUndo() || m_doc->IsModified())
                std::_Exit(6);
            if (!limit.Lift())
                std::_Exit(7);
            if (Saved() != saved)
                std::_Exit(8);
            m_client->Paste();
            if (Tree(*m_client) != c.pasted || !m_client->CanUndo())
                std::_Exit(9);
            m_client->UndoChange();
            if (Tree(*m_client) != before)
                std::_Exit(10);
            std::_Exit(0);
        };
        EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
    }
}
