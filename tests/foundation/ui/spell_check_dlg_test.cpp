/*
 * Runs the spelling dialog against a working checker and dictionary, answering it with events sent
 * to its controls. The fixture provides a parent frame, an open dictionary and a custom word file
 * on disk. CheckText hands a session to a callback, which opens the dialog on it and answers issue
 * after issue; dialog and test look at the same session, so a press moves GetIssue on to the next
 * word. The row test needs no corrected text, so it builds its session directly and measures the
 * list as laid out.
 */
#include "foundation/ui/spell_check_dlg.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/ui/ansi_wx_text.h"
#include "scripting/spell_check_binding.h"
#include "scripting/spell_check_session.h"
#include "scripting/spell_checker.h"

#include <filesystem>
#include <fstream>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

class SpellCheckDlgTest : public testing::Test {
protected:
    // The frame comes first, so TearDown has a window to destroy even when one of the assertions
    // ends SetUp early.
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Spelling", wxPoint(50, 50), wxSize(300, 200));
        m_pFrame->Show();
        m_custom = fs::path(UiTest::ConfigHome()) / "dict é" / "Custom.dic";
        fs::create_directories(m_custom.parent_path());
        // The temporary stream closes at the end of this statement, so the word is on disk before
        // OpenCustomDictionary opens the file.
        std::ofstream(m_custom) << "Ravolin\n";
        ASSERT_EQ(m_checker.CreateSpellChecker(), 0);
        ASSERT_EQ(m_checker.OpenDictionary(CSpellCheckBinding::kFallbackDictionary), 0);
        ASSERT_EQ(m_checker.OpenCustomDictionary(m_custom.string()), 0);
    }
    void TearDown() override { m_pFrame->Destroy(); }

    // Presses a button of the dialog as a click would.
    static void Press(CSpellCheckDlg& dialog, int id)
    {
        auto* button = wxDynamicCast(dialog.FindWindow(id), wxButton);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        // Handlers run before this call returns, so the caller can check the session and the
        // dialog straight after a press.
        button->ProcessWindowEvent(click);
    }

    wxFrame* m_pFrame = nullptr;
    fs::path m_custom;
    CSpellChecker m_checker;
};

// The row height of a list and the height of its part in view, as the toolkit laid them out.
struct SShownRows {
    int m_nRowHeight = 0;
    int m_nVisibleHeight = 0;
};

// Returns zeros when the list holds no tree view, which the caller's checks for heights above zero
// catch.
SShownRows ShownRows(wxListBox* list)
{
    GtkWidget* tree = gtk_bin_get_child(GTK_BIN(list->GetHandle()));
    if (!GTK_IS_TREE_VIEW(tree))
        return {};
    GtkTreePath* first = gtk_tree_path_new_first();
    GdkRectangle row{};
    // The background area includes the spacing between rows, so row heights add up without gaps.
    // No column is given because just the height is needed.
    gtk_tree_view_get_background_area(GTK_TREE_VIEW(tree), first, nullptr, &row);
    gtk_tree_path_free(first);
    GdkRectangle visible{};
    gtk_tree_view_get_visible_rect(GTK_TREE_VIEW(tree), &visible);
    return {row.height, visible.height};
}

// One answer per misspelt word: the button to press and, for Change, the text typed (empty:
// the first suggestion, picked from the list).
struct SAnswer {
    int m_nButton;
    std::string m_strTyped;
};

} // namespace

TEST_F(SpellCheckDlgTest, ALongTextComesBackWholeWithOnlyTheMisspeltWordsChanged)
{
    // Windows-1252 quotes and a pound sign ride along untouched; the misspellings sit at the
    // start, in the middle, and at the very end, far past any fixed buffer.
    const std::string sentence = "The quick brown fox jumps over the lazy dog by the river. ";
    // The literal is split after \xA3 because a hex escape takes in all hex digits that follow,
    // and the 5 would become part of it.
    std::string text = "Teh \x93report\x94 costs \xA3" "5. ";
    std::string expected = "The \x93report\x94 costs \xA3" "5. ";
    // Both strings grow together and stay equal in length: 23 bytes plus 41 sentences of 58 bytes
    // stop this loop at 2401.
    while (text.size() < 2400) {
        text += sentence;
        expected += sentence;
    }
    text += "We recieve mail and flurbish it. ";
    expected += "We receive mail and flurbish it. ";
    // Each turn adds 64 bytes, taking 2434 to 4930 in 39 turns, so one Ignore All has to cover 39
    // copies of "Qzxvy".
    while (text.size() < 4900) {
        text += sentence + "Qzxvy ";
        expected += sentence + "Qzxvy ";
    }
    text += "They recieve\r\nit all. A wrod ends here";
    expected += "They receive\r\nit all. A word ends here";
    while (text.size() < 5000) {
        text += " The end.";
        expected += " The end.";
    }
    ASSERT_GE(text.size(), 5000u);

    const std::map<std::string, SAnswer> answers = {
        {"Teh", {CSpellCheckDlg::kChange, ""}},
        {"recieve", {CSpellCheckDlg::kChangeAll, "receive"}},
        {"flurbish", {CSpellCheckDlg::kAdd, ""}},
        {"Qzxvy", {CSpellCheckDlg::kIgnoreAll, ""}},
        {"wrod", {CSpellCheckDlg::kChange, "word"}},
    };
    std::vector<std::string> asked;
    bool shot = false;
    auto drive = [&](ISpellingSession& session) {
        CSpellCheckDlg dialog(m_pFrame, session);
        dialog.Show();
        // The issue is fetched anew on each turn and not used after Press, since the press moves
        // the session on.
        while (const SSpellIssue* issue = session.GetIssue()) {
            asked.push_back(issue->m_strWord);
            EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.GetContext()->GetValue().Find(AnsiToWx(issue->m_strWord)) != wxNOT_FOUND; }))
                << "the context of " << issue->m_strWord << " shown";
            const wxString shown = dialog.GetContext()->GetValue();
            EXPECT_NE(shown.Find(AnsiToWx(issue->m_strWord)), wxNOT_FOUND) << issue->m_strWord;
            if (!shot) {
                EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "spelling_dialog").empty());
                shot = true;
            }
            auto answer = answers.find(issue->m_strWord);
            // An unexpected word cancels the dialog and leaves the loop, so the test fails instead
            // of asking about the same word again.
            if (answer == answers.end()) {
                ADD_FAILURE() << "asked about " << issue->m_strWord;
                Press(dialog, wxID_CANCEL);
                break;
            }
            if (answer->second.m_nButton == CSpellCheckDlg::kChange && answer->second.m_strTyped.empty()) {
                // "Teh": the suggestion is picked from the list.
                const int the = dialog.GetSuggestions()->FindString("The");
                ASSERT_NE(the, wxNOT_FOUND);
                dialog.GetSuggestions()->SetSelection(the);
                // SetSelection sends no event, so the one a user's click would cause is sent by
                // hand, with the row index in it.
                wxCommandEvent pick(wxEVT_LISTBOX, dialog.GetSuggestions()->GetId());
                pick.SetEventObject(dialog.GetSuggestions());
                pick.SetInt(the);
                dialog.GetSuggestions()->ProcessWindowEvent(pick);
                EXPECT_EQ(dialog.GetChangeTo()->GetValue(), "The");
            } else if (!answer->second.m_strTyped.empty()) {
                dialog.GetChangeTo()->SetValue(answer->second.m_strTyped);
            }
            Press(dialog, answer->second.m_nButton);
        }
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    };

    // Starts at a value CheckText should not leave, so the 0 expected below proves that it was
    // written.
    int cancelled = -1;
    std::string result;
    ASSERT_EQ(m_checker.CheckText(text, cancelled, result, drive), 0);
    EXPECT_EQ(cancelled, 0);
    // Each replacement is as long as its misspelling ("wrod", "word"), so a size difference points
    // to lost or added text.
    EXPECT_EQ(result.size(), expected.size());
    EXPECT_EQ(result, expected);
    // Each misspelling asked once: the second "recieve" was changed and the later "Qzxvy"
    // ignored without asking.
    EXPECT_EQ(asked, (std::vector<std::string>{"Teh", "recieve", "flurbish", "Qzxvy", "wrod"}));
    // The file is read while the checker still has it open, so the added word must already have
    // been written out.
    std::ifstream custom(m_custom);
    std::stringstream words;
    words << custom.rdbuf();
    EXPECT_NE(words.str().find("flurbish\n"), std::string::npos) << words.str();
}

TEST_F(SpellCheckDlgTest, CancelChangesNothingEvenAfterEarlierChanges)
{
    const std::string text = "Teh first and Teh secnd wrod.";
    auto drive = [&](ISpellingSession& session) {
        CSpellCheckDlg dialog(m_pFrame, session);
        dialog.Show();
        Press(dialog, CSpellCheckDlg::kChangeAll); // "Teh" -> "The" for every later one too
        // Change All has dealt with both "Teh", so the next issue is "secnd"; "wrod" is never
        // reached.
        ASSERT_NE(session.GetIssue(), nullptr);
        EXPECT_EQ(session.GetIssue()->m_strWord, "secnd");
        // Closing the window is a cancel as well.
        dialog.Close();
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    };
    int cancelled = 0;
    // A marker text shows that a cancelled check leaves the caller's string alone, neither
    // clearing it nor storing the partly changed text.
    std::string result = "untouched";
    ASSERT_EQ(m_checker.CheckText(text, cancelled, result, drive), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(result, "untouched");
}

// At its default size the suggestions list shows whole rows, the last one included.
TEST_F(SpellCheckDlgTest, TheSuggestionsShowWholeRowsAtTheDefaultSize)
{
    CSpellCheckSession session(m_checker, "Teh end.");
    CSpellCheckDlg dialog(m_pFrame, session);
    dialog.Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(&dialog));
    // The list has no height in view until the toolkit has laid it out, and measuring earlier
    // would give 0.
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownRows(dialog.GetSuggestions()).m_nVisibleHeight > 0; }));
    // With fewer suggestions the list could have blank space where the rows to be measured should
    // be.
    ASSERT_GT(dialog.GetSuggestions()->GetCount(), 4u);
    const SShownRows rows = ShownRows(dialog.GetSuggestions());
    ASSERT_GT(rows.m_nRowHeight, 0);
    // With rows of 20 pixels, for example, 100 in view leave no remainder, while 110 leave 10, a
    // row cut in half.
    EXPECT_EQ(rows.m_nVisibleHeight % rows.m_nRowHeight, 0)
        << rows.m_nVisibleHeight << " pixels in view, rows of " << rows.m_nRowHeight;
    EXPECT_GE(rows.m_nVisibleHeight / rows.m_nRowHeight, 4);
    EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "spelling_dialog_rows").empty());
    dialog.Close();
}
