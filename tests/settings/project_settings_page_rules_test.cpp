// The rules of the Options, Advanced, Languages, Includes and Plug-ins pages, without windows.
#include "settings/advanced_settings.h"
#include "settings/application_options.h"
#include "settings/include_list_editor.h"
#include "settings/plugin_choice.h"
#include "settings/project_language_editor.h"

#include "foundation/clipboard.h"
#include "project/action_plugin_list.h"
#include "screens/language_map_list.h"
#include "screens/add_language_offer.h"
#include "foundation/object_list_model.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules behind several settings pages by calling the option and editor objects
// directly, mostly with tables of cases. The list editors work on a vector owned by the test and
// on a separate model that records undo steps, so the tests look at both: a refused command must
// change neither. Selections are passed as lists of row numbers. The include tests use an
// in-memory clipboard, while the language and plug-in tests read modules from the test data and
// build folders, which must be there.
TEST(ApplicationOptions, ChecksTheTitleThenTheIconThenTheLogFile)
{
    using EField = CApplicationOptions::EField;
    // The first row has all three texts empty but reports only the title, and each later row fills
    // or switches off one more field, which fixes the order. An empty icon or log name matters
    // only while its flag is set.
    struct SCase {
        const char* title;
        int useIcon;
        const char* icon;
        int createLog;
        const char* log;
        EField expected;
    } cases[] = {
        {"", 1, "", 1, "", EField::TaskbarTitle},
        {"App", 1, "", 1, "", EField::CustomIcon},
        {"App", 0, "", 1, "", EField::LogFile},
        {"App", 0, "", 0, "", EField::None},
        {" ", 1, " ", 1, " ", EField::None}, // blanks pass
        {"App", 1, "a.ico", 1, "log.txt", EField::None},
    };
    for (const SCase& c : cases) {
        CApplicationOptions options;
        options.m_strTaskbarTitle = c.title;
        options.m_bUseCustomIcon = c.useIcon;
        options.m_strCustomIcon = c.icon;
        options.m_bCreateLogFile = c.createLog;
        options.m_strLogFile = c.log;
        EXPECT_EQ(options.Check(), c.expected) << c.title << "|" << c.icon << "|" << c.log;
    }
    // These are C strings, so the text is compared; EXPECT_EQ would compare addresses.
    EXPECT_STREQ(CApplicationOptions::MessageOf(EField::TaskbarTitle), "Please enter a \"Taskbar title.\"");
    EXPECT_STREQ(CApplicationOptions::MessageOf(EField::CustomIcon), "Please enter a custom icon path.");
    EXPECT_STREQ(CApplicationOptions::MessageOf(EField::LogFile), "Please enter a log filename.");
}

TEST(AdvancedSettings, PrivilegeLevelsOutsideTheRangeReadAsTwo)
{
    // Setting a value outside 0 to 2 is ignored: 1 then 3 stays 1. Reading maps a stored value
    // outside the range to 2: with 7 stored, setting 9 changes nothing and the 7 reads as 2.
    const struct {
        int32_t stored;
        int32_t set;
        int32_t expected;
    } cases[] = {{2, 0, 0}, {2, 1, 1}, {0, 2, 2}, {1, 3, 1}, {0, -1, 0}, {7, 9, 2}, {-4, -4, 2}};
    for (const auto& c : cases) {
        CAdvancedSettings settings;
        // Written directly, because the setter would refuse the values outside the range.
        settings.m_nPrivilegeLevel = c.stored;
        settings.SetPrivilegeLevel(c.set);
        EXPECT_EQ(settings.GetPrivilegeLevel(), c.expected) << c.stored << " then " << c.set;
    }
    EXPECT_TRUE(CAdvancedSettings::PrivilegeLevelAsks(0));
    EXPECT_TRUE(CAdvancedSettings::PrivilegeLevelAsks(1));
    EXPECT_FALSE(CAdvancedSettings::PrivilegeLevelAsks(2));
}

// ---- include scripts ----

class IncludeListEditorTest : public ::testing::Test {
protected:
    void SetUp() override { m_clipboard.Clear(); }
    // Goes straight into the list and past the editor, so the starting rows leave no undo step.
    void AddFile(const std::string& name, int required)
    {
        auto file = std::make_unique<CGlobalIncludeLuaFile>();
        file->m_strFilename = name;
        file->m_nRequired = required;
        m_list.push_back(std::move(file));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& file : m_list)
            names.push_back(file->m_strFilename);
        return names;
    }

    CMemoryClipboard m_clipboard;
    // Declared after the clipboard it refers to, so it is destroyed first and never outlives it.
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::unique_ptr<CGlobalIncludeLuaFile>> m_list;
    CObjectListModel m_model;
};

TEST_F(IncludeListEditorTest, ARequiredFileAsksOnlyWhenNoRowNamingItIsLeft)
{
    // Rows 0 and 2 name the same file in different case and count as one, since names are compared
    // without regard to case.
    AddFile("_RV20_Global_Functions.lua", 1);
    AddFile("mine.lua", 0);
    AddFile("_rv20_global_functions.LUA", 1);
    CIncludeListEditor editor(m_list, m_model);
    const struct {
        std::vector<size_t> rows;
        size_t questions;
    } cases[] = {
        {{0}, 0},       // the other row naming it stays
        {{2}, 0},
        {{0, 2}, 1},    // both go: asked once for the file
        {{0, 1, 2}, 1},
        {{1}, 0},       // not required
        {{}, 0},
    };
    // Asking changes nothing, so one list serves all the cases.
    for (const auto& c : cases)
        EXPECT_EQ(editor.RequiredFilesRemoved(c.rows).size(), c.questions) << c.rows.size();

    int selection = 0;
    // With row 2 gone, row 0 is the last to name the file, and removing it now needs the question
    // that case {0} did not.
    EXPECT_EQ(editor.Remove({2}, &selection), 1u);
    const std::vector<std::string> lone = editor.RequiredFilesRemoved({0});
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone.front(), "_RV20_Global_Functions.lua");
    EXPECT_EQ(CIncludeListEditor::RemoveRequiredQuestion(lone.front()),
              "The file '_RV20_Global_Functions.lua'\r\nis an automatically included file which should usually not "
              "be removed from your project.\r\nRemoving this file may cause your setup to not function "
              "properly.\r\n\r\nAre you sure that you want to remove it from your project?");
}

TEST_F(IncludeListEditorTest, UndoAndRedoAcrossAddEditMoveAndRemove)
{
    AddFile("a.lua", 0);
    CIncludeListEditor editor(m_list, m_model);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.Undo());

    // The list goes from a to a, b, then a, c after the edit, c, a after the move and c after the
    // removal: four steps. MoveUp returns the new row, or -1 when nothing moved.
    editor.Add("b.lua");
    editor.Edit(1, "c.lua");
    EXPECT_EQ(editor.MoveUp({1}), 0);
    EXPECT_EQ(editor.MoveUp({0}), -1); // nothing above: no step
    int selection = 0;
    editor.Remove({1}, &selection);
    EXPECT_EQ(Names(), std::vector<std::string>({"c.lua"}));

    // The states in the order undo reaches them, newest first.
    const std::vector<std::vector<std::string>> back = {
        {"c.lua", "a.lua"}, {"a.lua", "c.lua"}, {"a.lua", "b.lua"}, {"a.lua"}};
    for (const auto& expected : back) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(Names(), expected);
    }
    // Four undos use up the history, so the move that did nothing left no step.
    EXPECT_FALSE(editor.CanUndo());
    // Two redos replay the add and the edit, the third the move; the removal is still undone at
    // the end.
    ASSERT_TRUE(editor.Redo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Names(), std::vector<std::string>({"a.lua", "c.lua"}));
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Names(), std::vector<std::string>({"c.lua", "a.lua"}));
}

TEST_F(IncludeListEditorTest, CopiedScriptsPasteWithTheirFlagAndBadTextChangesNothing)
{
    AddFile("_RV20_Global_Functions.lua", 1);
    AddFile("a.lua", 0);
    CIncludeListEditor editor(m_list, m_model);
    EXPECT_FALSE(editor.Copy({}));
    // The rows are given in reverse, but the pasted scripts appear in list order.
    ASSERT_TRUE(editor.Copy({1, 0}));
    const std::string text = *m_clipboard.GetText();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("<RV20_CB_SCRIPTFILEDATA>", 0), 0u);
    // Paste is offered from the clipboard's formats; its text is read by the paste alone.
    const int reads = m_clipboard.GetReadCount();
    EXPECT_TRUE(editor.IsEnabled(CIncludeListEditor::ECommand::Paste, {}));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads);
    // The result is the number of scripts added: 2 here, and 0 for the root without entries below.
    // A refused text gives no value at all.
    ASSERT_EQ(editor.Paste(), std::optional<size_t>(2));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    ASSERT_EQ(m_list.size(), 4u);
    EXPECT_EQ(m_list[2]->m_strFilename, "_RV20_Global_Functions.lua");
    EXPECT_EQ(m_list[2]->m_nRequired, 1);
    EXPECT_EQ(m_list[3]->m_strFilename, "a.lua");
    const size_t undoAfterPaste = m_model.GetUndoCount();

    // The texts are cut off, have the right element under a foreign root, or are not XML. Each
    // must leave both the list and the undo count alone.
    for (const char* bad : {"<RV20_CB_SCRIPTFILEDATA><GlobalIncludeScriptFile>", "<Other><RV20_CB_SCRIPTFILEDATA/></Other>",
                            "not xml"}) {
        EXPECT_EQ(editor.PasteText(bad), std::nullopt) << bad;
        EXPECT_EQ(m_list.size(), 4u);
        EXPECT_EQ(m_model.GetUndoCount(), undoAfterPaste);
    }
    // A root without entries adds nothing but is still a step.
    EXPECT_EQ(editor.PasteText("<RV20_CB_SCRIPTFILEDATA></RV20_CB_SCRIPTFILEDATA>"), std::optional<size_t>(0));
    EXPECT_EQ(m_model.GetUndoCount(), undoAfterPaste + 1);

    // Offered for any text, the paste refuses records whose root starts too late.
    m_clipboard.SetText(std::string(80, ' ') + "<RV20_CB_SCRIPTFILEDATA></RV20_CB_SCRIPTFILEDATA>", true);
    EXPECT_TRUE(CIncludeListEditor::CanPaste());
    EXPECT_EQ(editor.Paste(), std::nullopt);
    EXPECT_EQ(m_model.GetUndoCount(), undoAfterPaste + 1);
}

TEST_F(IncludeListEditorTest, CommandsFollowTheSelection)
{
    using C = CIncludeListEditor::ECommand;
    AddFile("a.lua", 0);
    AddFile("b.lua", 0);
    AddFile("c.lua", 0);
    CIncludeListEditor editor(m_list, m_model);
    // Edit needs exactly one row and Remove at least one. A move needs a single row with a
    // neighbour on that side, and SelectAll is off once every row is selected. Undo and Paste are
    // off because there is no step and the clipboard is empty.
    const struct {
        C command;
        std::vector<size_t> rows;
        bool enabled;
    } cases[] = {
        {C::Add, {}, true},          {C::Edit, {}, false},        {C::Edit, {1}, true},
        {C::Edit, {0, 1}, false},    {C::Remove, {0, 1}, true},   {C::Remove, {}, false},
        {C::MoveUp, {0}, false},     {C::MoveUp, {2}, true},      {C::MoveUp, {1, 2}, false},
        {C::MoveDown, {2}, false},   {C::MoveDown, {0}, true},    {C::SelectAll, {0, 1, 2}, false},
        {C::SelectAll, {0}, true},   {C::Undo, {}, false},        {C::Paste, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor.IsEnabled(c.command, c.rows), c.enabled) << int(c.command) << " " << c.rows.size();
}

// ---- languages ----

std::unique_ptr<CVYXLanguageMap> Language(const std::string& name, int primary, bool isDefault,
                                          const std::string& messageFile)
{
    auto language = std::make_unique<CVYXLanguageMap>();
    language->m_strName = name;
    language->m_nPrimary = primary;
    language->m_bDefault = isDefault;
    language->m_strMsgFile = messageFile;
    return language;
}

TEST(ProjectLanguageEditor, TheDefaultStaysAndNeedsAMessageFile)
{
    std::vector<std::unique_ptr<CVYXLanguageMap>> list;
    // One language is the default, one could become it, and one cannot because it has no message
    // file.
    list.push_back(Language("English", 9, true, "English.xml"));
    list.push_back(Language("German", 7, false, "German.xml"));
    list.push_back(Language("French", 12, false, ""));
    CObjectListModel model;
    CProjectLanguageEditor editor(list, model);
    int selection = 0;

    EXPECT_FALSE(editor.CanRemove({1, 0}));
    // A selection that includes the default is refused as a whole: German stays too, and no undo
    // step is recorded.
    EXPECT_EQ(editor.Remove({0, 1}, &selection), 0u);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(editor.CanUndo());

    using ESet = CProjectLanguageEditor::ESetDefault;
    using C = CProjectLanguageEditor::ECommand;
    EXPECT_FALSE(editor.IsEnabled(C::SetDefault, {2}));
    // SetDefault checks for itself and does not rely on the command being disabled, so the caller
    // learns the reason.
    EXPECT_EQ(editor.SetDefault({2}), ESet::NoMessageFile);
    // Row 0 already is the default, and two rows give no single choice; both calls do nothing.
    EXPECT_EQ(editor.SetDefault({0}), ESet::Nothing);
    EXPECT_EQ(editor.SetDefault({1, 2}), ESet::Nothing);
    EXPECT_TRUE(list[0]->m_bDefault);
    EXPECT_TRUE(editor.IsEnabled(C::SetDefault, {1}));
    EXPECT_EQ(editor.SetDefault({1}), ESet::Done);
    EXPECT_FALSE(list[0]->m_bDefault);
    EXPECT_TRUE(list[1]->m_bDefault);

    // Now that German is the default, English can go along with French.
    EXPECT_EQ(editor.Remove({0, 2}, &selection), 2u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(editor.CheckLeave(), "");
    // The first undo brings back both removed rows, the second returns the default to English.
    // Nothing is left after that, so the refused calls recorded no steps.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]->m_bDefault);
    EXPECT_FALSE(editor.CanUndo());
}

TEST(ProjectLanguageEditor, LeavingNeedsOneLanguageAndExactlyOneDefault)
{
    std::vector<std::unique_ptr<CVYXLanguageMap>> list;
    CObjectListModel model;
    CProjectLanguageEditor editor(list, model);
    EXPECT_EQ(editor.CheckLeave(), CProjectLanguageEditor::kNoLanguageMessage);
    // Copies the object out of the temporary pointer, which is destroyed at the end of this
    // statement.
    CVYXLanguageMap module = *Language("English", 9, true, "English.xml");
    editor.Add(module);
    EXPECT_EQ(editor.CheckLeave(), "");
    module.m_strName = "English (copy)";
    editor.Add(module); // the module's own default flag comes along
    EXPECT_EQ(editor.CheckLeave(), CProjectLanguageEditor::kOneDefaultMessage);
    // No default is refused with the same message as two.
    list[0]->m_bDefault = 0;
    list[1]->m_bDefault = 0;
    EXPECT_EQ(editor.CheckLeave(), CProjectLanguageEditor::kOneDefaultMessage);
}

TEST(ProjectLanguageEditor, AddOffersOnlyTheModulesTheProjectLacks)
{
    CLanguageMapList installed;
    ASSERT_TRUE(installed.LoadMapFile(TestSourceDir() + "/data/Languages/language_map.xml"));
    // With at least two modules the loop below runs more than once and checks offers against a
    // partly filled project.
    ASSERT_GE(installed.GetLanguages().size(), 2u);
    std::vector<std::unique_ptr<CVYXLanguageMap>> list;
    CObjectListModel model;
    CProjectLanguageEditor editor(list, model);
    size_t offered = CAddLanguageOffer::Build(installed, list, false).size();
    EXPECT_EQ(offered, installed.GetLanguages().size());
    while (offered > 0) {
        const std::vector<CAddLanguageOffer> offers = CAddLanguageOffer::Build(installed, list, false);
        ASSERT_EQ(offers.size(), offered);
        editor.Add(*offers.front().m_pLanguage);
        // Offers are built from the project's current list, so they have to be built again after
        // each add. Comparing pointers works because both builds draw on the same installed list.
        for (const CAddLanguageOffer& offer : CAddLanguageOffer::Build(installed, list, false))
            EXPECT_NE(offer.m_pLanguage, offers.front().m_pLanguage);
        --offered;
    }
    EXPECT_TRUE(CAddLanguageOffer::Build(installed, list, false).empty());
    // With the last argument true, modules that the project already has are offered as well.
    EXPECT_EQ(CAddLanguageOffer::Build(installed, list, true).size(), installed.GetLanguages().size());
}

// ---- plug-ins ----

TEST(PluginChoice, ListsByNameAndKeepsTheNamesOfPluginsNotInstalled)
{
    CActionPluginList installed;
    installed.Scan(TestBuildPath("settings_plugins"));
    ASSERT_EQ(installed.GetPlugins().size(), 3u);
    // Two of these names are installed and two are not. The order differs from the display order
    // on purpose, so the sorting can be seen.
    const std::vector<std::string> names = {"gone.lmd", "twin_b.lmd", "archive.lmd", "Lost\\old.lmd"};
    std::vector<CPluginChoice::SEntry> entries = CPluginChoice::Entries(installed, names);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].m_strDisplayName, "Archive Tools");
    EXPECT_EQ(entries[1].m_strDisplayName, "Twin Plugin");
    EXPECT_EQ(entries[2].m_strDisplayName, "Twin Plugin");
    // One display name, two plug-ins: each entry keeps its own file and tick.
    EXPECT_NE(entries[1].m_pPlugin, entries[2].m_pPlugin);
    // Only twin_a.lmd is absent from the project's names, so it alone starts without a tick.
    for (const CPluginChoice::SEntry& entry : entries)
        EXPECT_EQ(entry.m_bTicked, entry.m_pPlugin->m_strName != "twin_a.lmd") << entry.m_pPlugin->m_strName;

    // Ticked ones in the listed order, then the missing ones in the project's order.
    const size_t twinA = entries[1].m_pPlugin->m_strName == "twin_a.lmd" ? 1 : 2;
    entries[twinA].m_bTicked = true;
    std::vector<std::string> expected = {"archive.lmd", entries[1].m_pPlugin->m_strName,
                                         entries[2].m_pPlugin->m_strName, "gone.lmd", "Lost\\old.lmd"};
    EXPECT_EQ(CPluginChoice::NamesOnLeaving(entries, installed, names), expected);

    // Clearing every tick drops the installed plug-ins only. Names that are not installed have no
    // entry to untick, so they are kept.
    for (CPluginChoice::SEntry& entry : entries)
        entry.m_bTicked = false;
    expected = {"gone.lmd", "Lost\\old.lmd"};
    EXPECT_EQ(CPluginChoice::NamesOnLeaving(entries, installed, names), expected);
    EXPECT_EQ(CPluginChoice::AboutHeader("Zip", "zip.lmd", "1.2.3"), "Plugin Name: Zip\r\nFile: zip.lmd\r\nVersion: 1.2.3");
}

} // namespace

TEST(IncludeListEditorStart, TheLastScriptFolderWinsOverTheProgramsScripts)
{
    // The literal ends in two backslashes, and the result has just one before Includes. A last
    // folder that is not empty is returned unchanged.
    EXPECT_EQ(CIncludeListEditor::StartFolder("/opt/ravolin\\\\", ""), "/opt/ravolin\\Includes\\Scripts");
    EXPECT_EQ(CIncludeListEditor::StartFolder("/opt/ravolin", "/home/me/lua"), "/home/me/lua");
}
