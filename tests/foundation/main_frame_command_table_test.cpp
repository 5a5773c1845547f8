/*
 * Checks when main frame commands are enabled and run, and that the built-in command and toolbar
 * data agree with each other. A command is enabled only if the table knows its id, a handler is
 * installed and its rule accepts the given state; Run makes the same decision before it calls the
 * handler. The state is passed in with each call, so the tests describe a situation by building a
 * CCommandState and changing single flags.
 */
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace MainFrameCommand;

namespace {

// The base state: a document is open and the other flags keep their defaults. A
// default-constructed state, in contrast, stands for no document.
CCommandState Idle()
{
    CCommandState state;
    state.m_bHasDocument = true;
    return state;
}

// Takes a plain function pointer, so only lambdas without captures can be passed. Each call starts
// from a new idle state, so changes do not add up.
CCommandState With(void (*change)(CCommandState&))
{
    CCommandState state = Idle();
    change(state);
    return state;
}

} // namespace

TEST(MainFrameCommandTable, EnablingFollowsRuleHandlerAndBuild)
{
    const CCommandState idle = Idle();
    const CCommandState building = With([](CCommandState& s) { s.m_bBuildRunning = true; });
    const CCommandState modified = With([](CCommandState& s) { s.m_bModified = true; });
    const CCommandState userScript = With([](CCommandState& s) { s.m_bUserScriptActive = true; });
    const CCommandState noDocument;
    const CCommandState hasNext = With([](CCommandState& s) { s.m_bHasNextScript = true; });

    // Points to the states above, which must outlive the table of cases. Several commands appear
    // twice with opposite results, so that one flag is seen to make the difference: Save is off
    // when idle and on once the document is modified.
    struct Case {
        int id;
        const CCommandState* state;
        bool expected;
    } cases[] = {
        {kFileSave, &idle, false},           {kFileSave, &modified, true},
        {kFileProperties, &idle, true},      {kFileProperties, &building, false},
        {kFileProperties, &noDocument, false},
        {kCalculateCrc, &building, false},   {kCalculateCrc, &idle, true},
        {kScriptRemove, &idle, false},       {kScriptRemove, &userScript, true},
        {kScriptRename, &userScript, true},  {kViewNextScript, &idle, false},
        {kViewNextScript, &hasNext, true},   {kPublishBuild, &idle, true},
        {kPublishBuild, &building, false},   {kFileOpen, &building, false},
        {kEditPreferences, &building, false},
        // Leaving the document alone, these stay on during a build.
        {kViewMessages, &building, true},    {kHelpContents, &building, true},
        {kAppExit, &building, true},         {kCheckForUpdate, &building, true},
        {kAbout, &noDocument, false},
    };
    // Handlers go in before anything is checked, since a missing one would also give false and
    // hide what the rule says. Ids that occur in several rows are simply installed again.
    CMainFrameCommandTable table;
    for (const Case& c : cases)
        table.Install(c.id, [] {});
    for (const Case& c : cases)
        EXPECT_EQ(table.IsEnabled(c.id, *c.state), c.expected) << "command " << c.id;
}

TEST(MainFrameCommandTable, CommandWithoutHandlerIsDisabledAndDoesNotRun)
{
    CMainFrameCommandTable table;
    EXPECT_FALSE(table.IsEnabled(kProjectServers, Idle()));
    EXPECT_FALSE(table.Run(kProjectServers, Idle()));

    // Counts the calls themselves: Run reports false during the build, and the count staying at 1
    // proves that the handler was not called either.
    int runs = 0;
    table.Install(kProjectServers, [&] { ++runs; });
    EXPECT_TRUE(table.Run(kProjectServers, Idle()));
    EXPECT_FALSE(table.Run(kProjectServers, With([](CCommandState& s) { s.m_bBuildRunning = true; })));
    EXPECT_EQ(runs, 1);

    // Installing a null handler takes the command back to having none. An id the table does not
    // know is disabled rather than an error.
    table.Install(kProjectServers, nullptr);
    EXPECT_FALSE(table.HasHandler(kProjectServers));
    EXPECT_FALSE(table.IsEnabled(12345, Idle()));
}

// The Quick Scripts list's items are made at run time, one per code template: they run through
// their own handlers under the Quick Scripts command's rule; ids beside the list have no rule.
TEST(MainFrameCommandTable, QuickScriptItemsFollowTheQuickScriptsRule)
{
    CMainFrameCommandTable table;
    EXPECT_FALSE(table.IsEnabled(kQuickScriptFirst, Idle()));
    std::vector<int> ran;
    // Captured by reference in the enabling checks below, so that flipping it later changes their
    // answer without a new Install.
    bool editorActive = true;
    // Both ends of the id range and the neighbour just outside each. The neighbours get a handler
    // and a check as well, so only the missing rule can refuse them.
    const std::vector<int> ids = {kQuickScriptFirst - 1, kQuickScriptFirst, kQuickScriptLast, kQuickScriptLast + 1};
    for (int id : ids)
        table.Install(id, [&ran, id] { ran.push_back(id); }, [&editorActive] { return editorActive; });

    EXPECT_TRUE(table.Run(kQuickScriptFirst, Idle()));
    EXPECT_TRUE(table.Run(kQuickScriptLast, Idle()));
    EXPECT_FALSE(table.Run(kQuickScriptFirst - 1, Idle()));
    EXPECT_FALSE(table.Run(kQuickScriptLast + 1, Idle()));
    // A template goes into the script: not while a build owns the document.
    EXPECT_FALSE(table.Run(kQuickScriptFirst, With([](CCommandState& s) { s.m_bBuildRunning = true; })));
    editorActive = false;
    EXPECT_FALSE(table.Run(kQuickScriptFirst, Idle()));
    // Six runs were tried and two were let through; the refused ones must leave no trace in the
    // list.
    EXPECT_EQ(ran, (std::vector<int>{kQuickScriptFirst, kQuickScriptLast}));
}

TEST(MainFrameCommandTable, MenusToolbarsAndShortcutsAreConsistent)
{
    CMainFrameCommandTable table;
    // Holds the shortcuts seen so far; insert reports false for one already there, which means two
    // commands claim the same key. Entries with id 0 or without a shortcut are passed over, and
    // kEditorSettings is exempt.
    std::set<std::string> shortcuts;
    for (const CMainFrameCommand& command : table.GetCommands()) {
        if (command.m_nID == 0 || command.m_strShortcut.empty() || command.m_nID == kEditorSettings)
            continue;
        EXPECT_TRUE(shortcuts.insert(command.m_strShortcut).second) << command.m_strShortcut;
    }
    ASSERT_EQ(CMainFrameCommandTable::GetToolbars().size(), 12u);
    EXPECT_EQ(CMainFrameCommandTable::GetToolbars().front().m_strName, "Standard");
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars()) {
        // Id 0 in a toolbar names no command, and kQuickHelpEdit is exempt from the lookup. Any
        // other id must be in the command table, so a new toolbar button needs its command entry
        // too.
        for (int id : toolbar.m_aCommands) {
            if (id == 0 || id == kQuickHelpEdit)
                continue;
            EXPECT_NE(table.Find(id), nullptr) << toolbar.m_strName << " " << id;
        }
    }
    EXPECT_EQ(table.Find(kHelpContents)->m_strShortcut, "F1");
    EXPECT_EQ(table.Find(kPublishBuild)->m_strShortcut, "F7");
}
