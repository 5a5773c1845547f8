/*
 * Exercises CToolbarLayout, which keeps one list of ints per toolbar: command ids, 0 for a
 * separator, and ids that stand for menus. The tests edit a layout by index, by drag targets and
 * through made menus, and compare the whole list afterwards, so a refused edit must return false
 * and change nothing. Saving gives one text for the toolbars and a separate list of texts for the
 * made menus; Load takes both, with a callback that tells which command ids exist. Two rules run
 * through the tests: the quick-help box stays at its place on the Script Help toolbar, and a made
 * menu lives only as long as its button.
 */
#include "shell/toolbar_layout.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MainFrameCommand;

namespace {

// Places in the order of CMainFrameCommandTable::GetToolbars(). There are 12 toolbars, so the
// tests use 12 as the index of a toolbar that does not exist.
constexpr size_t kStandard = 0;
constexpr size_t kFile = 1;
constexpr size_t kScriptHelp = 11;

// Passed to Load where the test is not about unknown commands: it accepts every id.
bool AnyCommand(int)
{
    return true;
}

} // namespace

TEST(ToolbarLayout, EditsOfOneToolbarAndItsReset)
{
    ASSERT_EQ(CMainFrameCommandTable::GetToolbars()[kScriptHelp].m_strName, "Script Help");
    CToolbarLayout layout;
    ASSERT_EQ(layout.GetCount(), 12u);
    ASSERT_EQ(layout.GetCommands(kFile), (std::vector<int>{kFileNew, kFileOpen, kFileSave, kFilePrint}));

    // One edit with the result it must return and the File toolbar's list after it; for a refused
    // edit that is the list of the step before.
    struct Step {
        const char* what;
        std::function<bool(CToolbarLayout&)> edit;
        bool bDone;
        std::vector<int> file;
    };
    // The steps share one layout, so their order matters. Index 99 is taken as the end, which puts
    // About at 4; the separator added at 0 shifts it to 5, from where the move by -1 swaps it with
    // Print. After the removal five entries are left, so index 5 is already beyond the end.
    const Step steps[] = {
        {"add at the end", [](CToolbarLayout& l) { return l.Add(kFile, kAbout, 99); }, true,
         {kFileNew, kFileOpen, kFileSave, kFilePrint, kAbout}},
        {"add a separator first", [](CToolbarLayout& l) { return l.Add(kFile, 0, 0); }, true,
         {0, kFileNew, kFileOpen, kFileSave, kFilePrint, kAbout}},
        {"move left", [](CToolbarLayout& l) { return l.Move(kFile, 5, -1); }, true,
         {0, kFileNew, kFileOpen, kFileSave, kAbout, kFilePrint}},
        {"move right", [](CToolbarLayout& l) { return l.Move(kFile, 1, 1); }, true,
         {0, kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"move past the left end", [](CToolbarLayout& l) { return l.Move(kFile, 0, -1); }, false,
         {0, kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"move past the right end", [](CToolbarLayout& l) { return l.Move(kFile, 5, 1); }, false,
         {0, kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"remove", [](CToolbarLayout& l) { return l.Remove(kFile, 0); }, true,
         {kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"remove beyond the end", [](CToolbarLayout& l) { return l.Remove(kFile, 5); }, false,
         {kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"no such toolbar", [](CToolbarLayout& l) { return l.Add(12, kAbout, 0); }, false,
         {kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"the quick-help box is not added", [](CToolbarLayout& l) { return l.Add(kFile, kQuickHelpEdit, 0); },
         false, {kFileOpen, kFileNew, kFileSave, kAbout, kFilePrint}},
        {"reset", [](CToolbarLayout& l) { l.Reset(kFile); return true; }, true,
         {kFileNew, kFileOpen, kFileSave, kFilePrint}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.edit(layout), step.bDone);
        EXPECT_EQ(layout.GetCommands(kFile), step.file);
    }
    EXPECT_TRUE(layout.IsDefault(kFile));

    // The quick-help box stays put; the button beside it does not pass it.
    EXPECT_FALSE(layout.Remove(kScriptHelp, 0));
    EXPECT_FALSE(layout.Move(kScriptHelp, 0, 1));
    EXPECT_FALSE(layout.Move(kScriptHelp, 1, -1));
    // About goes in after the box and the help button, at 2. Moving it left to 1 is allowed
    // because it passes only the help button, not the box at 0.
    EXPECT_TRUE(layout.Add(kScriptHelp, kAbout, 2));
    EXPECT_TRUE(layout.Move(kScriptHelp, 2, -1));
    EXPECT_EQ(layout.GetCommands(kScriptHelp), (std::vector<int>{kQuickHelpEdit, kAbout, kViewHelpFile}));
}

TEST(ToolbarLayout, TheSavedTextHoldsChangedToolbarsAndReadsBack)
{
    CToolbarLayout layout;
    EXPECT_EQ(layout.Save(), "");
    ASSERT_TRUE(layout.Add(kFile, kAbout, 1));
    ASSERT_TRUE(layout.Remove(kStandard, 0));
    ASSERT_TRUE(layout.Add(kScriptHelp, 0, 1));
    const std::string saved = layout.Save();
    // Toolbars are written in index order as name=ids, with semicolons between them. Standard lost
    // its first button, New, so its ids now begin with Open; rfind from position 0 tests that the
    // text starts this way.
    EXPECT_EQ(saved.rfind("Standard=" + std::to_string(kFileOpen) + ",", 0), 0u);
    EXPECT_NE(saved.find(";File=" + std::to_string(kFileNew) + "," + std::to_string(kAbout) + ","),
              std::string::npos);
    EXPECT_NE(saved.find(";Script Help=" + std::to_string(kQuickHelpEdit) + ",0,"), std::string::npos);

    CToolbarLayout read;
    read.Load(saved, AnyCommand);
    for (size_t i = 0; i < layout.GetCount(); ++i)
        EXPECT_EQ(read.GetCommands(i), layout.GetCommands(i)) << i;
    read.ResetAll();
    EXPECT_EQ(read.Save(), "");
}

TEST(ToolbarLayout, DamagedSavedTextKeepsWhatItCan)
{
    const std::string file = std::to_string(kFileSave);
    const std::string help = std::to_string(kQuickHelpEdit);
    struct Case {
        std::string text;
        std::vector<int> file;
        std::vector<int> scriptHelp;
    };
    const std::vector<int> defaultFile = {kFileNew, kFileOpen, kFileSave, kFilePrint};
    const std::vector<int> defaultHelp = {kQuickHelpEdit, kViewHelpFile};
    // An item that is no number, or a missing equals sign, leaves that toolbar at its default,
    // while an unknown id is only dropped from its list. An empty list after the equals sign is
    // valid and gives an empty toolbar. The quick-help box must appear exactly once on Script Help
    // and on no other toolbar, otherwise the default stays. Unknown names and empty parts are
    // skipped without harm to the rest.
    const Case cases[] = {
        {"File=" + file, {kFileSave}, defaultHelp},
        {"File=", {}, defaultHelp},
        {"File=" + file + ",x", defaultFile, defaultHelp},
        {"File" + file, defaultFile, defaultHelp},
        {"Nobar=" + file + ";File=" + file, {kFileSave}, defaultHelp},
        {"File=" + file + ",31999", {kFileSave}, defaultHelp}, // no such command
        {"Script Help=" + file, defaultFile, defaultHelp},     // the quick-help box lost
        {"Script Help=" + help + "," + help, defaultFile, defaultHelp},
        {"File=" + help, defaultFile, defaultHelp},            // nor added elsewhere
        {";;File=" + file + ";", {kFileSave}, defaultHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CToolbarLayout layout;
        layout.Load(c.text, [](int id) { return id != 31999; });
        EXPECT_EQ(layout.GetCommands(kFile), c.file);
        EXPECT_EQ(layout.GetCommands(kScriptHelp), c.scriptHelp);
    }
}

// Buttons move within a toolbar and between toolbars, as a drag puts them.
TEST(ToolbarLayout, MoveToPutsAButtonAtItsNewPlace)
{
    // The target index counts places before the button is taken out. Moving New from 0 to 3
    // therefore puts it before Print, which stood at 3, and New ends up at 2. A move to the left
    // needs no such shift, and a drop onto the button's own place succeeds without a change.
    struct Case {
        const char* what;
        size_t fromBar, from, toBar, index;
        bool bDone;
        std::vector<int> file, scriptHelp;
    };
    const std::vector<int> file = {kFileNew, kFileOpen, kFileSave, kFilePrint};
    const std::vector<int> help = {kQuickHelpEdit, kViewHelpFile};
    const Case cases[] = {
        {"to the right", kFile, 0, kFile, 3, true, {kFileOpen, kFileSave, kFileNew, kFilePrint}, help},
        {"to the end", kFile, 0, kFile, 99, true, {kFileOpen, kFileSave, kFilePrint, kFileNew}, help},
        {"to the left", kFile, 3, kFile, 1, true, {kFileNew, kFilePrint, kFileOpen, kFileSave}, help},
        {"onto its own place", kFile, 1, kFile, 1, true, file, help},
        {"to another toolbar", kFile, 2, kScriptHelp, 1, true, {kFileNew, kFileOpen, kFilePrint},
         {kQuickHelpEdit, kFileSave, kViewHelpFile}},
        {"the quick-help box stays", kScriptHelp, 0, kFile, 0, false, file, help},
        {"no such button", kFile, 4, kFile, 0, false, file, help},
        {"no such toolbar", kFile, 0, 12, 0, false, file, help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CToolbarLayout layout;
        EXPECT_EQ(layout.MoveTo(c.fromBar, c.from, c.toBar, c.index), c.bDone);
        EXPECT_EQ(layout.GetCommands(kFile), c.file);
        EXPECT_EQ(layout.GetCommands(kScriptHelp), c.scriptHelp);
    }
}

// A menu of the menu bar and a made menu go on toolbars as buttons; the made menu is named and
// filled, read back with its toolbar, and forgotten when its button goes.
TEST(ToolbarLayout, MenuButtonsAndMadeMenusReadBack)
{
    CToolbarLayout layout;
    const int help = CToolbarLayout::BuiltInMenuButton(7);
    EXPECT_TRUE(CToolbarLayout::IsBuiltInMenu(help));
    EXPECT_FALSE(CToolbarLayout::IsBuiltInMenu(CToolbarLayout::BuiltInMenuButton(8)));
    EXPECT_FALSE(CToolbarLayout::IsBuiltInMenu(CToolbarLayout::kNewMenuEntry));
    ASSERT_TRUE(layout.Add(kFile, help, 0));
    // The "New Menu" entry cannot itself stand on a toolbar; AddNewMenu creates a menu with its
    // own id instead.
    EXPECT_FALSE(layout.Add(kFile, CToolbarLayout::kNewMenuEntry, 0));
    EXPECT_FALSE(layout.Add(kFile, -150, 0)); // a made menu that is not there
    // The name holds a byte outside ASCII and the characters the saved texts use as separators, so
    // reading it back fails if they are not kept apart. The button lands at 5, behind the help
    // menu and the four default buttons.
    const int made = layout.AddNewMenu(kFile, 99, "Tools \xE9;=:,");
    ASSERT_TRUE(CToolbarLayout::IsNewMenu(made));
    EXPECT_EQ(layout.AddNewMenu(12, 0, "x"), 0);
    // The menu grows to About, separator, Save. Moving entry 2 left gives About, Save, separator,
    // and removing entry 0 leaves Save, separator, so index 2 no longer exists. Neither another
    // menu nor the quick-help box may go inside.
    EXPECT_TRUE(layout.AddToMenu(made, kAbout, 0));
    EXPECT_TRUE(layout.AddToMenu(made, 0, 99));
    EXPECT_TRUE(layout.AddToMenu(made, kFileSave, 99));
    EXPECT_FALSE(layout.AddToMenu(made, help, 0));
    EXPECT_FALSE(layout.AddToMenu(made, kQuickHelpEdit, 0));
    EXPECT_TRUE(layout.MoveInMenu(made, 2, -1));
    EXPECT_FALSE(layout.MoveInMenu(made, 0, -1));
    EXPECT_TRUE(layout.RemoveFromMenu(made, 0));
    EXPECT_FALSE(layout.RemoveFromMenu(made, 2));
    EXPECT_TRUE(layout.RenameMenu(made, "Mine \xE9;=:,"));
    ASSERT_NE(layout.FindMenu(made), nullptr);
    EXPECT_EQ(layout.FindMenu(made)->m_aCommands, (std::vector<int>{kFileSave, 0}));
    // The made menu moves to another toolbar with its commands.
    ASSERT_TRUE(layout.MoveTo(kFile, 5, kStandard, 0));

    CToolbarLayout read;
    read.Load(layout.Save(), AnyCommand, layout.SaveMenus());
    EXPECT_EQ(read.GetCommands(kFile), layout.GetCommands(kFile));
    ASSERT_EQ(read.GetCommands(kStandard).front(), made);
    ASSERT_NE(read.FindMenu(made), nullptr);
    EXPECT_EQ(read.FindMenu(made)->m_strName, "Mine \xE9;=:,");
    EXPECT_EQ(read.FindMenu(made)->m_aCommands, (std::vector<int>{kFileSave, 0}));
    // A menu made after reading does not take the read one's id.
    EXPECT_NE(read.AddNewMenu(kFile, 0, CToolbarLayout::kNewMenuName), made);

    ASSERT_TRUE(layout.Remove(kStandard, 0));
    EXPECT_EQ(layout.FindMenu(made), nullptr);
    EXPECT_TRUE(layout.SaveMenus().empty());
    read.ResetAll();
    EXPECT_EQ(read.FindMenu(made), nullptr);
}

TEST(ToolbarLayout, DamagedMadeMenusAreSkipped)
{
    const std::string bars = "File=-100,-101,-102,-103";
    // A menu's text is its id, its commands after commas, then a colon and the name.
    const std::vector<std::string> menus = {
        "-100," + std::to_string(kAbout) + ",31999,0:Kept", // no such command: dropped from it
        "-101",                                            // no name part
        "-102,x:Bad",
        "57600:Not a made menu",
        "-100:Twice",
        "-104:On no toolbar",
    };
    CToolbarLayout layout;
    layout.Load(bars, [](int id) { return id != 31999; }, menus);
    // Only -100 survives, with the first of its two texts. The buttons -101 and -102 go because
    // their texts cannot be read, and -103 because it has no text at all; a menu button without
    // its menu is not kept.
    EXPECT_EQ(layout.GetCommands(kFile), (std::vector<int>{-100}));
    ASSERT_NE(layout.FindMenu(-100), nullptr);
    EXPECT_EQ(layout.FindMenu(-100)->m_strName, "Kept");
    EXPECT_EQ(layout.FindMenu(-100)->m_aCommands, (std::vector<int>{kAbout, 0}));
    EXPECT_EQ(layout.FindMenu(-104), nullptr);
}

// What a drag does: a command dropped beside buttons or into a made menu; a button dragged to
// another place, into a made menu, or off the toolbars.
TEST(ToolbarLayout, DropsPutCommandsAndButtonsWhereTheyLand)
{
    CToolbarLayout layout;
    // The place names a toolbar, an index and the made menu under the pointer, with 0 for none.
    EXPECT_TRUE(layout.DropCommand(kAbout, {kFile, 1, 0}));
    EXPECT_EQ(layout.GetCommands(kFile), (std::vector<int>{kFileNew, kAbout, kFileOpen, kFileSave, kFilePrint}));
    EXPECT_TRUE(layout.DropCommand(CToolbarLayout::kNewMenuEntry, {kFile, 99, 0}));
    const int made = layout.GetCommands(kFile).back();
    ASSERT_NE(layout.FindMenu(made), nullptr);
    EXPECT_EQ(layout.FindMenu(made)->m_strName, "New Menu");
    EXPECT_TRUE(layout.DropCommand(kFileSaveAs, {kFile, 5, made}));
    EXPECT_FALSE(layout.DropCommand(kQuickHelpEdit, {kFile, 0, 0}));
    EXPECT_FALSE(layout.DropCommand(kAbout, {12, 0, 0}));
    // The "New Menu" entry dropped onto a made menu makes another one beside it.
    EXPECT_TRUE(layout.DropCommand(CToolbarLayout::kNewMenuEntry, {kFile, 0, made}));
    EXPECT_EQ(layout.FindMenu(made)->m_aCommands, std::vector<int>{kFileSaveAs});
    const int second = layout.GetCommands(kFile).front();
    ASSERT_TRUE(CToolbarLayout::IsNewMenu(second));
    // The second menu's button dropped onto the first goes beside it.
    const CToolbarPlace ontoMade{kFile, 6, made};
    // Before this drop the second menu is at 0 and the first at 6. As menus do not nest, the
    // button goes to the place before the first one: taking it out shifts that place to 5.
    EXPECT_TRUE(layout.DropButton(kFile, 0, &ontoMade));
    EXPECT_EQ(layout.GetCommands(kFile),
              (std::vector<int>{kFileNew, kAbout, kFileOpen, kFileSave, kFilePrint, second, made}));
    // A command's button dropped onto a made menu goes into it.
    EXPECT_TRUE(layout.DropButton(kFile, 1, &ontoMade));
    EXPECT_EQ(layout.FindMenu(made)->m_aCommands, (std::vector<int>{kFileSaveAs, kAbout}));
    const CToolbarPlace elsewhere{kStandard, 0, 0};
    EXPECT_TRUE(layout.DropButton(kFile, 0, &elsewhere));
    EXPECT_EQ(layout.GetCommands(kStandard).front(), kFileNew);
    // Off the toolbars: gone, and a made menu with it.
    EXPECT_TRUE(layout.DropButton(kFile, 4, nullptr));
    EXPECT_EQ(layout.FindMenu(made), nullptr);
    EXPECT_EQ(layout.GetCommands(kFile), (std::vector<int>{kFileOpen, kFileSave, kFilePrint, second}));
    // The quick-help box can be neither dragged off the toolbars nor moved to another one.
    EXPECT_FALSE(layout.DropButton(kScriptHelp, 0, nullptr));
    EXPECT_FALSE(layout.DropButton(kScriptHelp, 0, &elsewhere));
}
