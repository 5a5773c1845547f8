#include "shell/toolbar_layout.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MainFrameCommand;

namespace {

constexpr size_t kStandard = 0;
constexpr size_t kFile = 1;
constexpr size_t kScriptHelp = 11;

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

    struct Step {
        const char* what;
        std::function<bool(CToolbarLayout&)> edit;
        bool bDone;
        std::vector<int> file;
    };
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
