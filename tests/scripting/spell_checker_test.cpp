/*
 * Tests the binding between the preferences and the spell checker, and the session that walks
 * through a text issue by issue. Each binding test fills the fixture's preferences and folders,
 * sets up a binding on them and, where a text is checked, lets a scripted dialog answer in place
 * of a person. The outcome is read from the corrected text, the words asked about, the notifier's
 * messages and the files on disk. SetUp has to come before Check, and Close writes the dictionary
 * lists back to the preferences. The last test also drives a checker and a session directly.
 */
#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "scripting/spell_check_binding.h"
#include "scripting/spell_check_session.h"
#include "scripting_test_dir.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A dialog that answers each question from a script: "change:<word>", "changeall:<word>",
// "ignore", "ignoreall", "add", "cancel". It records the words it was asked about.
struct SScriptedDialog {
    std::vector<std::string> m_answers;
    std::vector<std::string> m_asked;
    size_t m_next = 0;

    // Deals with one issue per call and uses up one answer. Once the answers run out it cancels,
    // so an unexpected question ends the check and Check returns false instead of asking on. An
    // issue must be pending when it is called.
    void operator()(ISpellingSession& session)
    {
        const SSpellIssue* issue = session.GetIssue();
        m_asked.push_back(issue->m_strWord);
        const std::string answer = m_next < m_answers.size() ? m_answers[m_next++] : "cancel";
        // "change:This" has its colon at 6, so the value starts at 7: "This". Without a colon find
        // gives npos, and adding 1 wraps it to 0; the value is then the whole answer, which those
        // branches do not use.
        const std::string value = answer.substr(answer.find(':') + 1);
        // With position 0, rfind matches only at the start. The colon in each prefix keeps
        // "changeall:test" out of the "change:" branch.
        if (answer.rfind("changeall:", 0) == 0)
            session.ChangeAll(value);
        else if (answer.rfind("change:", 0) == 0)
            session.Change(value);
        else if (answer == "ignore")
            session.Ignore();
        else if (answer == "ignoreall")
            session.IgnoreAll();
        else if (answer == "add")
            session.Add();
        else
            session.Cancel();
    }
};

std::string ReadAll(const fs::path& path)
{
    // Binary mode keeps line ends as they are on disk, so a comparison with "\n" would notice
    // "\r\n". A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SpellCheckerTest : public ScriptingTestDir {
protected:
    void SetUp() override
    {
        ScriptingTestDir::SetUp();
        Write("program/Data/Custom.dic", "Ravolin\n");
        // The program folder gets a shipped Custom.dic, while the user data folder is only named
        // here, which makes the first binding set up in a test a first run.
        m_folders.m_ProgramFolder = m_dir / "program";
        m_folders.m_UserDataFolder = m_dir / "user data";
        SetOptions(1, 0, 1, 1, 1, 1);
    }
    void TearDown() override
    {
        ScriptingTestDir::TearDown();
    }
    void SetOptions(int always, int mainOnly, int upper, int numbers, int addresses, int capitalize)
    {
        m_prefs.m_bAlwaysSuggestCorrections = always;
        m_prefs.m_bSuggestFromMainDictionariesOnly = mainOnly;
        m_prefs.m_bIgnoreWordsInUppercase = upper;
        m_prefs.m_bIgnoreWordsWithNumbers = numbers;
        m_prefs.m_bIgnoreInternetAddresses = addresses;
        m_prefs.m_bCapitalizeSentences = capitalize;
    }

    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    // Never given defaults, so it never writes a file of its own: the test reads the record.
    CPreferences m_prefs;
    CSpellCheckBinding::SFolders m_folders;
};

} // namespace

TEST_F(SpellCheckerTest, FirstRunCopiesTheShippedCustomDictionaryAndKeepsItAtClose)
{
    CSpellCheckBinding binding(m_prefs, m_folders);
    ASSERT_TRUE(binding.SetUp(true));
    const std::string user = (m_folders.m_UserDataFolder / "Custom.dic").string();
    EXPECT_EQ(ReadAll(user), "Ravolin\n");
    std::string active;
    binding.GetChecker()->GetActiveCustomDictionaryPath(active);
    EXPECT_EQ(active, user);
    EXPECT_TRUE(m_notifier.m_shown.empty());

    binding.Close();
    // The preferences began with no main dictionary; Close records the fallback that was opened in
    // its place, and the user's copy as the last custom dictionary.
    EXPECT_EQ(m_prefs.m_dictionaries,
              std::vector<std::string>{CSpellCheckBinding::kFallbackDictionary});
    EXPECT_EQ(m_prefs.m_customDictionaries, std::vector<std::string>{user});
    EXPECT_EQ(m_prefs.m_strLastCustDict, user);
    EXPECT_FALSE(binding.IsAvailable());
}

TEST_F(SpellCheckerTest, AMainDictionaryThatFailsFallsBackSilently)
{
    // Three ways to fail: gone.dic does not exist, bad/words.dic has no word count on its first
    // line, and noaff/words.dic has a proper count but no .aff file beside it.
    Write("bad/words.dic", "no count here\n");
    Write("bad/words.aff", "SET UTF-8\n");
    Write("noaff/words.dic", "1\nword\n");
    m_prefs.m_dictionaries = {(m_dir / "gone.dic").string(), (m_dir / "bad/words.dic").string(),
                              (m_dir / "noaff/words.dic").string()};
    CSpellCheckBinding binding(m_prefs, m_folders);
    ASSERT_TRUE(binding.SetUp(true));
    EXPECT_EQ(m_notifier.m_shown,
              (std::vector<std::string>{
                  (m_dir / "gone.dic").string() + ": Specified dictionary file does not exist.",
                  (m_dir / "bad/words.dic").string() +
                      ": Specified dictionary file is not a valid LEX dictionary.",
                  (m_dir / "noaff/words.dic").string() +
                      ": Specified dictionary file is not a valid LEX dictionary."}));
    std::string path;
    // Position 1 holds the fallback and position 2 nothing, so the failed files keep no place in
    // the list. The fallback itself adds no message to the three above.
    EXPECT_EQ(binding.GetChecker()->GetDictionaryPath(1, path), 0);
    EXPECT_EQ(path, CSpellCheckBinding::kFallbackDictionary);
    EXPECT_EQ(binding.GetChecker()->GetDictionaryPath(2, path), CSpellChecker::kNoSuchDictionary);
    EXPECT_EQ(binding.GetChecker()->GetCustomDictionaryPath(0, path),
              CSpellChecker::kNoSuchDictionary);

    // A custom list naming a missing file gets the custom message.
    m_notifier.m_shown.clear();
    m_prefs.m_dictionaries.clear();
    m_prefs.m_customDictionaries = {(m_dir / "nope.dic").string()};
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    Write("binary.dic", std::string("a\0b", 3));
    m_prefs.m_customDictionaries.push_back((m_dir / "binary.dic").string());
    CSpellCheckBinding second(m_prefs, m_folders);
    ASSERT_TRUE(second.SetUp(true));
    EXPECT_EQ(
        m_notifier.m_shown,
        (std::vector<std::string>{
            (m_dir / "nope.dic").string() + ": Specified custom dictionary file does not exist.",
            (m_dir / "binary.dic").string() +
                ": Specified custom dictionary file is not a valid LEX dictionary."}));
}

TEST_F(SpellCheckerTest, WithoutAnyMainDictionarySpellingIsUnavailable)
{
    m_prefs.m_dictionaries.clear();
    // An empty list alone would lead to the usual fallback, so that is pointed at a missing file
    // too.
    m_folders.m_FallbackDictionary = m_dir / "none.dic";
    CSpellCheckBinding binding(m_prefs, m_folders);
    EXPECT_FALSE(binding.SetUp(true));
    EXPECT_FALSE(binding.IsAvailable());
    std::string text = "anything";
    EXPECT_FALSE(binding.Check(text, {}));
    binding.Close(); // nothing to write back
    EXPECT_FALSE(CSpellCheckBinding(m_prefs, m_folders).SetUp(false));
}

TEST_F(SpellCheckerTest, TheSessionAppliesEachAnswer)
{
    CSpellCheckBinding binding(m_prefs, m_folders);
    ASSERT_TRUE(binding.SetUp(true));
    std::string text = "Ths is a tset. tset again, Ravolin and qzx and qzx. Blorf fine, blorf";
    SScriptedDialog dialog;
    dialog.m_answers = {"change:This", "changeall:test", "ignoreall", "add", "ignore"};
    // std::ref lets Check use this very dialog; a copy would keep the asked words and the position
    // in the answers to itself.
    ASSERT_TRUE(binding.Check(text, std::ref(dialog))) << ::testing::PrintToString(dialog.m_asked);
    EXPECT_EQ(text, "This is a test. test again, Ravolin and qzx and qzx. Blorf fine, blorf");
    // The second "tset" was changed without asking; "qzx" asked once; "Blorf" added, so only
    // the lower-case "blorf" is asked about after it.
    EXPECT_EQ(dialog.m_asked, (std::vector<std::string>{"Ths", "tset", "qzx", "Blorf", "blorf"}));
    EXPECT_EQ(m_notifier.m_shown.back(), "Ravolin: The spelling check is complete.");
    // The added word is in the file while the binding is still open, so Add does not wait for
    // Close. It stands before "Ravolin" although it came later.
    EXPECT_EQ(ReadAll(m_folders.m_UserDataFolder / "Custom.dic"), "Blorf\nRavolin\n");
}

TEST_F(SpellCheckerTest, CancelLeavesTheTextAndShowsNothing)
{
    CSpellCheckBinding binding(m_prefs, m_folders);
    ASSERT_TRUE(binding.SetUp(true));
    std::string text = "one wrnog word";
    SScriptedDialog dialog;
    dialog.m_answers = {"cancel"};
    EXPECT_FALSE(binding.Check(text, std::ref(dialog)));
    EXPECT_EQ(text, "one wrnog word");
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

TEST_F(SpellCheckerTest, CorrectedTextHasNoLengthLimit)
{
    CSpellCheckBinding binding(m_prefs, m_folders);
    ASSERT_TRUE(binding.SetUp(true));
    std::string text;
    // The sentence is 45 characters, so the loop stops after 67 rounds at 3015. The last word
    // brings the text to 3022 and its correction to 3023, with the change past the 3000 mark.
    while (text.size() < 3000)
        text += "The quick brown fox jumps over the lazy dog. ";
    text += "Finaly.";
    SScriptedDialog dialog;
    dialog.m_answers = {"change:Finally"};
    ASSERT_TRUE(binding.Check(text, std::ref(dialog)));
    EXPECT_GT(text.size(), 3000u);
    EXPECT_EQ(text.substr(text.size() - 8), "Finally.");
    EXPECT_EQ(dialog.m_asked, std::vector<std::string>{"Finaly"});
}

TEST_F(SpellCheckerTest, OptionsDecideWhatIsAskedAndSuggested)
{
    // Each option has its own bait: QWZX for upper case, wrk2 for numbers, the web address and the
    // path for addresses, and the lower-case "next" after a full stop for capitals.
    const std::string text = "QWZX wrk2 see http://exmple.com/pth and C:\\Fldr\\fle. next one";
    const struct {
        const char* what;
        int always, mainOnly, upper, numbers, addresses, capitalize;
        std::vector<std::string> asked;
    } cases[] = {
        {"all ignores on", 1, 0, 1, 1, 1, 1, {"next"}},
        {"capitals not checked", 1, 0, 1, 1, 1, 0, {}},
        {"upper case checked", 1, 0, 0, 1, 1, 0, {"QWZX"}},
        {"numbers checked", 1, 0, 1, 0, 1, 0, {"wrk2"}},
        {"addresses checked", 1, 0, 1, 1, 0, 0, {"http", "exmple", "pth", "Fldr", "fle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOptions(c.always, c.mainOnly, c.upper, c.numbers, c.addresses, c.capitalize);
        CSpellCheckBinding binding(m_prefs, m_folders);
        ASSERT_TRUE(binding.SetUp(true));
        std::string checked = text;
        SScriptedDialog dialog;
        // More answers than any row needs, the longest list being five words, so running out of
        // answers cannot cut a list short.
        dialog.m_answers = std::vector<std::string>(10, "ignore");
        binding.Check(checked, std::ref(dialog));
        EXPECT_EQ(dialog.m_asked, c.asked);
        binding.Close();
        EXPECT_EQ(m_prefs.m_bIgnoreWordsInUppercase, c.upper);
        EXPECT_EQ(m_prefs.m_bCapitalizeSentences, c.capitalize);
    }

    // Suggestions: the capitalised word at a sentence start; none with always-suggest off;
    // custom words only when not limited to the main dictionaries.
    CSpellChecker checker;
    checker.CreateSpellChecker();
    ASSERT_EQ(checker.OpenDictionary(CSpellCheckBinding::kFallbackDictionary), 0);
    ASSERT_EQ(checker.OpenCustomDictionary(Write("c.dic", "Ravolinx\r\n").string()), 0);
    // The session stands on its first issue as soon as it is constructed; no step forward is
    // needed before GetIssue.
    CSpellCheckSession capital(checker, "hello there");
    ASSERT_NE(capital.GetIssue(), nullptr);
    EXPECT_TRUE(capital.GetIssue()->m_bCapitalization);
    EXPECT_EQ(capital.GetIssue()->m_aSuggestions, std::vector<std::string>{"Hello"});
    const auto suggests = [&](const std::vector<std::string>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    EXPECT_TRUE(suggests(checker.Suggest("Ravolix"), "Ravolinx"));
    EXPECT_TRUE(suggests(checker.Suggest("hellp"), "hello"));
    checker.SetSuggestFromMainDictionariesOnly(1);
    EXPECT_FALSE(suggests(checker.Suggest("Ravolix"), "Ravolinx"));
    checker.SetAlwaysSuggest(0);
    EXPECT_TRUE(checker.Suggest("hellp").empty());
    int value = -1;
    checker.GetAlwaysSuggest(value);
    EXPECT_EQ(value, 0);

    // Windows-1252 words against a UTF-8 dictionary, and suggestions back.
    CSpellChecker utf8;
    utf8.CreateSpellChecker();
    Write("utf8/cafe.aff", "SET UTF-8\nTRY e\xC3\xA9\n");
    // The file stores the last letter as the two bytes C3 A9, while words go in and come out as
    // the single byte E9.
    ASSERT_EQ(utf8.OpenDictionary(Write("utf8/cafe.dic", "1\ncaf\xC3\xA9\n").string()), 0);
    EXPECT_TRUE(utf8.IsCorrect("caf\xe9"));
    EXPECT_FALSE(utf8.IsCorrect("cafe"));
    EXPECT_TRUE(suggests(utf8.Suggest("cafe"), "caf\xe9"));
    // A dictionary of another character set cannot join.
    Write("latin/other.aff", "SET ISO8859-1\n");
    EXPECT_EQ(utf8.OpenDictionary(Write("latin/other.dic", "1\nword\n").string()),
              CSpellChecker::kIncompatible);
}
