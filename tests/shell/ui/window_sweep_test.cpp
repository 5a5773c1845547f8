// The sweep of the shell's windows: the main frame (its panes, menus, accelerators and every
// command key of its shortcut table), then each dialog it opens, swept with real right-clicks and
// keys inside its own loop and ended with Esc, and once more with Enter.
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "scripting/spell_check_binding.h"
#include "scripting/spell_check_session.h"
#include "scripting/spell_checker.h"
#include "screens/add_language_offer.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/add_language_dlg.h"
#include "shell/ui/file_tool_dlg.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/insert_value_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/preferences_dlg.h"
#include "foundation/ui/qm_font_dialog.h"
#include "shell/ui/sa_prefs_sub_dlg.h"
#include "foundation/ui/spell_check_dlg.h"
#include "shell/ui/welcome_dlg.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/shell/ui/shortcut_table_keys.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/sample_font.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <memory>
#include <wx/accel.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;
using End = UiTest::CWindowSweep::EEnd;

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"about", {.windows = 1, .keys = 27}},
    {"about_enter", {.keys = 1, .dialogsEnded = 1}},
    {"about_esc", {.keys = 1, .dialogsEnded = 1}},
    {"add_language", {.windows = 1, .rightClicks = 4, .keys = 33}},
    {"add_language_enter", {.keys = 1, .dialogsEnded = 1}},
    {"add_language_esc", {.keys = 1, .dialogsEnded = 1}},
    {"customize_0", {.windows = 1, .rightClicks = 4, .keys = 32}},
    {"customize_1", {.windows = 1, .rightClicks = 6, .keys = 37}},
    {"customize_2", {.windows = 1, .keys = 39, .textBoxes = 1}},
    {"customize_3", {.windows = 1, .keys = 33}},
    {"customize_4", {.windows = 1, .keys = 28}},
    {"customize_enter", {.keys = 1}},
    {"customize_esc", {.keys = 1, .dialogsEnded = 1}},
    {"file_properties_0", {.windows = 1, .keys = 82, .textBoxes = 7}},
    {"file_properties_1", {.windows = 1, .keys = 31}},
    {"file_properties_enter", {.keys = 1}},
    {"file_properties_esc", {.keys = 1, .dialogsEnded = 1}},
    {"file_tool_crc", {.windows = 1, .keys = 32}},
    {"file_tool_crc_enter", {.keys = 1}},
    {"file_tool_crc_esc", {.keys = 1, .dialogsEnded = 1}},
    {"file_tool_version", {.windows = 1, .keys = 32}},
    {"file_tool_version_enter", {.keys = 1}},
    {"file_tool_version_esc", {.keys = 1, .dialogsEnded = 1}},
    {"font", {.windows = 1, .keys = 46, .textBoxes = 1}},
    {"font_enter", {.keys = 1, .dialogsEnded = 1}},
    {"font_esc", {.keys = 1, .dialogsEnded = 1}},
    {"insert_value", {.windows = 1, .keys = 28}},
    {"insert_value_enter", {.keys = 1, .dialogsEnded = 1}},
    {"insert_value_esc", {.keys = 1, .dialogsEnded = 1}},
    {"main_frame", {.windows = 1, .menus = 8, .rightClicks = 1, .keys = 68, .accelerators = 32}},
    {"preferences_0", {.windows = 1, .keys = 37, .textBoxes = 1}},
    {"preferences_1", {.windows = 1, .keys = 71, .textBoxes = 5}},
    {"preferences_2", {.windows = 1, .keys = 32}},
    {"preferences_3", {.windows = 1, .menus = 1, .rightClicks = 2, .keys = 32}},
    {"preferences_4", {.windows = 1, .keys = 28}},
    {"preferences_5", {.windows = 1, .keys = 69, .textBoxes = 5}},
    {"preferences_6", {.windows = 1, .keys = 29}},
    {"preferences_7", {.windows = 1, .rightClicks = 1, .keys = 46, .textBoxes = 1}},
    {"preferences_8", {.windows = 1, .keys = 29}},
    {"preferences_9", {.windows = 1, .keys = 27}},
    {"preferences_enter", {.keys = 1}},
    {"spell_check", {.windows = 1, .keys = 42, .textBoxes = 1}},
    {"spell_check_enter", {.keys = 1}},
    {"spell_check_esc", {.keys = 1, .dialogsEnded = 1}},
    {"welcome", {.windows = 1, .rightClicks = 4, .keys = 31}},
    {"welcome_enter", {.keys = 1, .dialogsEnded = 1}},
};

// Gives each test a shown main frame over a scratch copy of the sample project. The document is
// opened before the frame exists, and the host learns of the frame only after it is built. Going
// down, the order turns round: the frame must be gone before the document it refers to is
// released.
class ShellWindowSweep : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        // The sweep runs real commands on the project, so it works on a copy and the sample in the
        // source tree stays as it is.
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp, fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp / "Sample Product.rv2").string()));
        // A dialog's Help answers here: the help window is the frame's, swept with the frame.
        m_Help = [](const std::string&) { return true; };
        // Registered by hand, because the handler is assigned only in SetUp and the registration
        // has to be in place before any window can ask for help.
        m_HelpScope.emplace(m_Help);
        // The frame is not deleted by the fixture: wx destroys it after Close. It keeps working
        // with the document and the command table, which therefore have to outlive it.
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_FrameLife = m_pFrame->GetLifeToken();
        // From here on the document's requests to its host can reach a window.
        m_Host.SetFrame(m_pFrame);
        m_pFrame->RestoreWindowPlacement();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    }

    void TearDown() override
    {
        // An unmodified document gives the closing frame no reason to ask about saving, which
        // would hold up the teardown.
        m_pDoc->SetModifiedFlag(false);
        // A command of the sweep may have closed the frame already.
        if (!m_FrameLife.expired()) {
            EXPECT_TRUE(m_pFrame->Close());
        }
        // Close only starts the destruction. The document is released below, so every top-level
        // window must have gone first, or the frame could still use a document that no longer
        // exists.
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
        m_pDoc.reset();
        m_HelpScope.reset();
        // Printed whether the checks passed or not, so that the reached counts can be compared
        // with kFloors.
        std::printf("shell sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // Runs the frame's command as its menu item would.
    std::function<void()> Command(int id)
    {
        // The frame and its command state are read when the returned function runs, not when it is
        // made, so the command sees the state of that moment. A command that does not run fails
        // the test with its id.
        return [this, id] { EXPECT_TRUE(m_Commands.Run(id, m_pFrame->GetCommandState())) << id; };
    }

    // The name holds a space and an e with an acute accent in UTF-8, so the project's paths take
    // both through every command of the sweep.
    const CScratchFolder m_Scratch{"sweep \xC3\xA9"};
    // Built from m_Scratch, so it has to stay declared after it. The folder does not exist until
    // SetUp copies the sample there.
    const fs::path m_Temp = m_Scratch.Path() / "project";
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    // m_pFrame keeps its old address after the frame has been destroyed; this token, expired by
    // then, is what tells TearDown whether the pointer may still be used.
    std::weak_ptr<const void> m_FrameLife;
    // Holds each window's counts against its entry in kFloors, so a sweep that quietly reaches
    // less than before is noticed.
    UiTest::CWindowSweep m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    // Optional, so that it can start after m_Help is set and end at a chosen point of TearDown,
    // once the windows have gone.
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// Splits the sweep into two tests, each with a frame and project of its own: 0 takes the main
// frame and the dialogs built here, 1 the dialogs opened by the frame's commands.
class ShellWindowSweepShard : public ShellWindowSweep, public testing::WithParamInterface<int> {};

// The pages of Edit > Preferences, one by one.
wxWindow* PreferencesPage(wxDialog& dialog, size_t index)
{
    // A cast to a reference throws when some other dialog came up, so the pages of a wrong dialog
    // are not swept by mistake.
    auto& preferences = dynamic_cast<CPreferencesDlg&>(dialog);
    // The page is shown before it is returned; null tells the caller that there is no page with
    // this number.
    if (!preferences.ShowPage(static_cast<int>(index)))
        return nullptr;
    return preferences.GetPage(static_cast<int>(index));
}

// One dialog that is reached through a command of the frame instead of being built by the test.
struct SFrameDialog {
    // Also the key to kFloors, extended by a page number or by the way of ending: preferences
    // leads to preferences_0 and preferences_enter.
    const char* name;
    int command;
    // May stay empty for a dialog with pages as well: customize gives none, yet has floors for its
    // pages 0 to 4.
    UiTest::CWindowSweep::PageShower pages;
    // Esc ends it; Preferences leaves Esc alone on purpose and is ended with Enter.
    bool escEnds = true;
};

// The dialogs the frame opens itself, by their commands.
const SFrameDialog kFrameDialogs[] = {
    {"preferences", kEditPreferences, PreferencesPage, false},
    {"customize", kToolsCustomize, {}},
    {"about", kAbout, {}},
    {"file_properties", kFileProperties, {}},
    {"file_tool_crc", kCalculateCrc, {}},
    {"file_tool_version", kGetFileVersion, {}},
};

} // namespace

TEST_P(ShellWindowSweepShard, EveryWindowTakesMenusKeysAndTextAndEscOrEnterEndsEachDialog)
{
    if (GetParam() == 0) {
        // The frame with every pane it has shown, then the dialogs that are not the frame's own.
        m_pFrame->Panes().ShowPane(MainFramePane::kOutput, true);
        m_pFrame->Panes().ShowPane(MainFramePane::kHelp, true);
        // The keys are taken from the frame's own shortcut table, so a shortcut added there is
        // swept without a change here.
        m_Sweep.SetCommandKeys(ShortcutTableKeys(m_pFrame->Bars().GetShortcuts()));
        EXPECT_TRUE(m_Sweep.Sweep(m_pFrame, "main_frame"));
        // The command keys belong to the frame alone; they are cleared so that the dialog sweeps
        // below do not send them.
        m_Sweep.SetCommandKeys({});

        // Esc leaves the welcome window open on purpose; Enter presses the focused choice.
        CWelcomeDlg welcome(m_pFrame, TestSourceDir() + "/data/Data/intro.izp", "/projects/Last.rv2");
        // The last project given above leaves Restore enabled, so all of the dialog's choices can
        // take part in the sweep.
        EXPECT_TRUE(m_Sweep.SweepModal(welcome, "welcome", End::kEnter));
        EXPECT_FALSE(welcome.IsShown());

        const std::vector<std::string> values = {"#SRCDIR#", "#DESTDIR#", "#TEMPDIR#"};
        // Each dialog is built twice because one run can end it in only one way. The first round
        // sweeps it in full and ends it with Esc; the second only opens it and ends it with Enter.
        for (const End end : {End::kEsc, End::kEnter}) {
            const bool sweep = end == End::kEsc;
            CInsertValueDlg insert(m_pFrame, values);
            EXPECT_TRUE(sweep ? m_Sweep.SweepModal(insert, "insert_value", end)
                              : m_Sweep.EndModal(insert, "insert_value", end));
            CQMFontDialog font(m_pFrame, SampleFont());
            EXPECT_TRUE(sweep ? m_Sweep.SweepModal(font, "font", end) : m_Sweep.EndModal(font, "font", end));
            // The list is made from the open document's languages, as an offer turned into texts,
            // so the dialog shows real entries.
            CAddLanguageDlg add(m_pFrame, CAddLanguageOffer::TextsOf(CAddLanguageOffer::Build(
                                              m_pDoc->GetLanguageMapList(), m_pDoc->GetProjectLanguages(), true)));
            EXPECT_TRUE(sweep ? m_Sweep.SweepModal(add, "add_language", end)
                              : m_Sweep.EndModal(add, "add_language", end));
            CSpellChecker checker;
            // The session below needs a working checker and dictionary, so a failure of either
            // ends the test here; TearDown still closes the frame.
            ASSERT_EQ(checker.CreateSpellChecker(), 0);
            ASSERT_EQ(checker.OpenDictionary(CSpellCheckBinding::kFallbackDictionary), 0);
            // Ths, sentense and wrds give the dialog something to stop at. The session uses the
            // checker and the dialog uses the session, so they are declared in that order and
            // destroyed in reverse.
            CSpellCheckSession session(checker, "Ths sentense has misspelt wrds");
            CSpellCheckDlg spell(m_pFrame, session);
            EXPECT_TRUE(sweep ? m_Sweep.SweepModal(spell, "spell_check", end)
                              : m_Sweep.EndModal(spell, "spell_check", end));
        }
    } else {
        for (const SFrameDialog& dialog : kFrameDialogs) {
            // The same checks run for every row, so a failure needs the dialog's name to tell
            // which one it was.
            SCOPED_TRACE(dialog.name);
            const End end = dialog.escEnds ? End::kEsc : End::kEnter;
            // The command opens the dialog in its own modal loop and returns only after the dialog
            // ends, so the sweep is handed the command and takes over the dialog that appears.
            EXPECT_TRUE(m_Sweep.SweepNextModal(Command(dialog.command), dialog.name, end, dialog.pages));
            // Preferences has already been ended with Enter by its sweep. The others were ended
            // with Esc and are opened once more to try Enter.
            if (dialog.escEnds) {
                EXPECT_TRUE(m_Sweep.EndNextModal(Command(dialog.command), dialog.name, End::kEnter));
            }
        }
    }
    // Guards against a run that passes because it swept nothing.
    EXPECT_GT(m_Sweep.Counts().windows, 0);
    EXPECT_TRUE(m_pFrame->IsShown());
}

// Any value other than 0 takes the second branch, so a third shard needs a branch of its own or it
// repeats the second one.
INSTANTIATE_TEST_SUITE_P(Shards, ShellWindowSweepShard, testing::Values(0, 1));
