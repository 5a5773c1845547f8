// The window-free rules of the event script panels and the script dialogs: asking before a
// Cancel throws edits away, the names New and Rename accept, the order Organize hands back, and
// which editor settings file the panels read and write.
#include "foundation/preferences.h"
#include "screens/qm_event.h"
#include "scripting/event_panel_preferences_files.h"
#include "scripting/organize_scripts_model.h"
#include "scripting/script_change_list.h"
#include "scripting/script_name_rules.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Plays a script editor for the change list. A test sets m_text directly; std::nullopt there plays
// an editor whose window is gone. The list is handed the fake's address, so each fake is declared
// before the list and outlives it.
class CFakeEditorText final : public IScriptEditorText {
public:
    std::optional<std::string> GetEditorText() const override { return m_text; }
    std::optional<std::string> m_text;
};

std::unique_ptr<CQMEvent> Script(const std::string& name)
{
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    return script;
}

std::vector<std::string> Names(const COrganizeScriptsModel::ScriptList& scripts)
{
    std::vector<std::string> names;
    for (const auto& script : scripts)
        names.push_back(script->m_strName);
    return names;
}

} // namespace

TEST(ScriptChangeList, CancelAsksOnlyWithThePreferenceAndAChangedText)
{
    const struct {
        const char* name;
        bool preference;
        std::optional<std::string> edited; // the second editor's text; nothing: its window is gone
        NotifyAnswer answer;
        bool asks;
        // True when ConfirmCancel is expected to hold the Cancel back: the question was put and
        // the answer was No.
        bool refused;
    } rows[] = {
        {"preference off", false, "x = 2", NotifyAnswer::No, false, false},
        {"nothing changed", true, "x = 1", NotifyAnswer::No, false, false},
        {"editor gone", true, std::nullopt, NotifyAnswer::No, false, false},
        {"letters' case only, No", true, "X = 1", NotifyAnswer::No, true, true},
        {"changed, Yes", true, "x = 2", NotifyAnswer::Yes, true, false},
        {"a blank added, No", true, "x = 1 ", NotifyAnswer::No, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CRecordingNotifier notifier;
        // Queued in every row, even where nothing should be asked; there the empty m_askedMessages
        // shows that the answer went unused.
        notifier.m_answers.push_back(row.answer);
        const ScopedService<INotifier> scope(notifier);
        CPreferences preferences;
        preferences.m_bConfirmScriptCancel = row.preference ? 1 : 0;
        CFakeEditorText first;
        first.m_text = "-- untouched";
        CFakeEditorText second;
        second.m_text = row.edited;
        CScriptChangeList changes;
        // The first editor stays equal to its stored text, so each row's verdict hangs on the
        // second entry, and the list must look past an unchanged one.
        changes.Add("-- untouched", &first);
        changes.Add("x = 1", &second);
        EXPECT_EQ(changes.ConfirmCancel(preferences), row.refused);
        ASSERT_EQ(notifier.m_askedMessages.size(), row.asks ? 1u : 0u);
        if (row.asks) {
            EXPECT_EQ(notifier.m_askedMessages[0].caption, "Confirm");
            EXPECT_EQ(notifier.m_askedMessages[0].text,
                      "You made changes to one or more of the scripts.\r\nAre you sure that you want to cancel?"
                      "\r\n\r\nNote: You can turn this confirmation off from\r\nEdit > Preferences.");
        }
    }
    CScriptChangeList emptied;
    CFakeEditorText edited;
    edited.m_text = "changed";
    // An empty original is an ordinary text to compare with: "" against "changed" counts as a
    // change. After RemoveAll the editor still holds "changed", but no entry is left to compare it
    // with.
    emptied.Add("", &edited);
    EXPECT_TRUE(emptied.IsAnyChanged());
    emptied.RemoveAll();
    EXPECT_FALSE(emptied.IsAnyChanged());
}

// The question's default answer (Return, or a box closed without a choice) keeps the edits.
TEST(ScriptChangeList, TheCancelQuestionKeepsEditingUnlessYesIsChosen)
{
    // No answer is queued here, unlike in the table above, so the result rests on what the
    // question returns when nobody chose.
    CRecordingNotifier notifier;
    const ScopedService<INotifier> scope(notifier);
    CPreferences preferences;
    preferences.m_bConfirmScriptCancel = 1;
    CFakeEditorText edited;
    edited.m_text = "x = 2";
    CScriptChangeList changes;
    changes.Add("x = 1", &edited);
    EXPECT_TRUE(changes.ConfirmCancel(preferences));
    ASSERT_EQ(notifier.m_askedMessages.size(), 1u);
}

TEST(ScriptNameRules, NewAndRenameRefuseEmptyReservedAndTakenNamesInAnyCase)
{
    const CScriptNameRules rules({"Client Script", "Setup", "Server Script", "Script 01"});
    const SScriptNameRefusal empty{"Notice", "Please enter a script name."};
    const SScriptNameRefusal exists{"Script Already Exists",
                                    "A script with that name already exists. Please choose a unique script name."};
    const SScriptNameRefusal reserved{"Script Already Exists",
                                      "That name is reserved. Please choose a unique script name."};
    // New checks for taken names before reserved ones: "server script" is both in this project,
    // and the expected refusal is the one for an existing name. Both refusals share a caption and
    // differ only in the text.
    const struct {
        const char* name;
        std::optional<SScriptNameRefusal> expected;
    } created[] = {
        {"", empty},
        {"server script", exists},
        {"CLIENT SCRIPT", exists}, // a client-side name counts too
        {"setup", exists},
        {"script 01", exists},
        {"Script 02", std::nullopt},
        {"Setup 2", std::nullopt},
    };
    for (const auto& row : created) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rules.CheckNewName(row.name), row.expected);
    }
    // A project without its fixed scripts still keeps their names free.
    EXPECT_EQ(CScriptNameRules({}).CheckNewName("Server Script"), reserved);

    // Rename answers in the other order: "CLIENT SCRIPT" is taken as well as reserved, and here
    // the reserved refusal is expected. A taken name that is not reserved, such as "setup", still
    // gets the refusal for an existing one.
    const struct {
        const char* name;
        std::optional<SScriptNameRefusal> expected;
    } renamed[] = {
        {"", empty},
        {"CLIENT SCRIPT", reserved},
        {"server script", reserved},
        {"SCRIPT 01", std::nullopt}, // its own name in other letters' case
        {"Script 01", std::nullopt},
        {"setup", exists},          // another client-side script's name
        {"Script 03", std::nullopt},
    };
    for (const auto& row : renamed) {
        SCOPED_TRACE(row.name);
        // The first argument is the script's present name, which is exempt from the taken check;
        // without that, confirming Rename with the name unchanged would be refused.
        EXPECT_EQ(rules.CheckRename("Script 01", row.name), row.expected);
    }
}

TEST(OrganizeScriptsModel, ServerScriptStaysFirstAndUnlistedAndButtonsFollowTheSelection)
{
    COrganizeScriptsModel::ScriptList scripts;
    for (const char* name : {"Server Script", "Alpha", "Beta", "Gamma"})
        scripts.push_back(Script(name));
    // The selection is found by name in any case: "beta" picks "Beta". Its index is 1 and not 2
    // because the model does not count "Server Script": Alpha is 0, Beta 1, Gamma 2.
    COrganizeScriptsModel model(scripts, "beta");
    ASSERT_EQ(model.GetCount(), 3u);
    EXPECT_EQ(model.GetName(0), "Alpha");
    EXPECT_EQ(model.GetSelection(), 1);

    model.Select(0);
    EXPECT_FALSE(model.CanMoveUp());
    EXPECT_TRUE(model.CanMoveDown());
    model.Select(2);
    EXPECT_TRUE(model.CanMoveUp());
    EXPECT_FALSE(model.CanMoveDown());
    model.Select(-1);
    EXPECT_FALSE(model.CanMoveUp());
    EXPECT_FALSE(model.CanMoveDown());

    // OK without a move leaves the list as it was.
    EXPECT_FALSE(model.IsChanged());
    EXPECT_FALSE(model.Apply(scripts));
    EXPECT_EQ(Names(scripts), (std::vector<std::string>{"Server Script", "Alpha", "Beta", "Gamma"}));

    model.Select(2);
    // Gamma goes from 2 to 1 to 0, and the selection travels with it, so a repeated press keeps
    // moving the same script.
    model.MoveUp();
    model.MoveUp();
    EXPECT_EQ(model.GetSelection(), 0);
    EXPECT_TRUE(model.IsChanged());
    ASSERT_TRUE(model.Apply(scripts));
    EXPECT_EQ(Names(scripts), (std::vector<std::string>{"Server Script", "Gamma", "Alpha", "Beta"}));
}

TEST(OrganizeScriptsModel, DuplicateNamesMoveTheirOwnScriptsAndLoseNone)
{
    COrganizeScriptsModel::ScriptList scripts;
    // The fixed script comes second here, so Apply has to bring it to the front as well as carry
    // out the move.
    for (const char* name : {"Alpha", "Server Script", "Client Script", "alpha", "Alpha"})
        scripts.push_back(Script(name));
    // Names cannot tell the two "Alpha" scripts apart, so the objects' addresses are noted before
    // Apply reorders the list.
    std::vector<const CQMEvent*> before;
    for (const auto& script : scripts)
        before.push_back(script.get());
    COrganizeScriptsModel model(scripts, "");
    EXPECT_EQ(model.GetSelection(), -1);
    ASSERT_EQ(model.GetCount(), 4u);
    // The model's rows are before[0], before[2], before[3] and before[4]. Row 3 is therefore the
    // last "Alpha", and one step up puts it ahead of before[3], the "alpha".
    model.Select(3);
    model.MoveUp();
    ASSERT_TRUE(model.Apply(scripts));
    // The same objects, each once: the last "Alpha" moved above "alpha", the fixed script first.
    const std::vector<const CQMEvent*> expected = {before[1], before[0], before[2], before[4], before[3]};
    ASSERT_EQ(scripts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(scripts[i].get(), expected[i]) << i;
}

TEST(EventPanelPreferencesFiles, ThePerUserCopyIsReadOnceItExistsAndIsTheOnlyOneWritten)
{
    CScratchFolder temp("event_prefs");
    const fs::path settings = temp.Path() / "settings";
    const fs::path install = temp.Path() / "install";
    // Neither file exists yet. The install path is still given for reading, so a caller must be
    // ready for a file that is not there.
    SEventPanelPreferencesFiles files = EventPanelPreferencesFiles(settings, install);
    EXPECT_EQ(files.m_Read, install / "Data" / "_codeprefs.xml");
    EXPECT_EQ(files.m_Write, settings / "Data" / "_codeprefs.xml");
    // The tabs' own file in the settings folder is another file.
    temp.Write("settings/_codeprefs.xml", "<CodePreferences/>");
    EXPECT_EQ(EventPanelPreferencesFiles(settings, install).m_Read, install / "Data" / "_codeprefs.xml");
    temp.Write("settings/Data/_codeprefs.xml", "<CodePreferences/>");
    // The choice is made anew in each call: the same two folders gave the install copy before the
    // per-user file was written.
    EXPECT_EQ(EventPanelPreferencesFiles(settings, install).m_Read, settings / "Data" / "_codeprefs.xml");
    // Without a settings folder nothing is written.
    files = EventPanelPreferencesFiles("", install);
    EXPECT_EQ(files.m_Read, install / "Data" / "_codeprefs.xml");
    EXPECT_TRUE(files.m_Write.empty());
}
