/*
 * Exercises CLanguageSelector, which picks one table of a CLanguageFileList as the current one and
 * reads and writes message texts through it, and CLanguageTextTransfer, which carries such texts
 * from one list to another in an XML clipboard document. AddTable builds the lists, and SetList
 * ties a selector to one of them by address, so a later change to a table is seen by the selector.
 * A selection has to come before texts can be read or changed; until then the id or an empty
 * string comes back. The paste tests share a fixture whose screen and clipboard hold different
 * sets of languages.
 */
#include "screens/language_selector.h"

#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "screens/language_text_transfer.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// Appends a table and returns a reference to it. The reference outlives further calls, because the
// list holds pointers: growing it moves the pointers, not the tables.
CVYXLanguageFile& AddTable(CLanguageFileList& list, const std::string& name, int32_t primary,
                           std::vector<uint8_t> secondary, bool isDefault,
                           const Messages& messages = {})
{
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_strName = name;
    table->m_Language.m_nPrimary = primary;
    table->m_Language.m_aSecondary = std::move(secondary);
    table->m_Language.m_bDefault = isDefault ? 1 : 0;
    for (const auto& [id, text] : messages)
        table->m_aMessages.emplace_back(id, text);
    list.push_back(std::move(table));
    return *list.back();
}

// Turns a missing table into "(none)", so a failed lookup can stand in a case table as text. The
// pointer returned belongs to the table and is good only while that table lives.
const char* NameOf(const CVYXLanguageFile* table)
{
    return table ? table->m_Language.m_strName.c_str() : "(none)";
}

} // namespace

TEST(LanguageSelector, FindLanguageFile)
{
    CLanguageFileList tables;
    AddTable(tables, "English wide", 9, {1, 2}, false);
    AddTable(tables, "English any", 9, {}, false);
    AddTable(tables, "German", 7, {1}, false);
    CLanguageSelector selector;
    EXPECT_EQ(selector.FindLanguageFile(9, {1}), nullptr) << "no list yet";
    selector.SetList(&tables);

    struct Case {
        int32_t primary;
        std::vector<uint8_t> secondary;
        std::string expected;
    };
    // For primary 9 with {1} the first table qualifies because its {1, 2} contains the 1. With {3}
    // it does not, and the search goes on to the second. Asking with no secondary ids takes the
    // first table of the primary, while {7, {2}} fails because German lists only 1.
    const Case cases[] = {
        {9, {1}, "English wide"},
        {9, {3}, "English any"}, // a table without secondary ids matches on the Primary alone
        {9, {}, "English wide"},
        {7, {2}, "(none)"},
        {12, {}, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(selector.FindLanguageFile(c.primary, c.secondary)), c.expected)
            << c.primary;
}

// A language the list lacks is replaced by the table marked as default. Only when there is no such
// table either does the selection fail, with a message and a null result.
TEST(LanguageSelector, SelectFallsBackToTheDefaultLanguage)
{
    CRecordingNotifier notifier;
    // Stands in as the INotifier service until the end of the test. The notifier is declared
    // first, so it is destroyed after this registration.
    const ScopedService<INotifier> installed(notifier);
    CLanguageFileList tables;
    AddTable(tables, "German", 7, {1}, false, {{"IDS_CTRL_BUTTON_NEXT", "Weiter >"}});
    AddTable(tables, "English", 9, {1}, true,
             {{"IDS_CTRL_BUTTON_NEXT", "Next >"}, {"IDS_ONLY_ENGLISH", "E"}});
    CLanguageSelector selector;
    selector.SetList(&tables);
    EXPECT_EQ(selector.GetText("IDS_CTRL_BUTTON_NEXT"), "IDS_CTRL_BUTTON_NEXT")
        << "no current table: the id itself";

    // The expected name is wrapped in std::string because EXPECT_EQ on two char pointers would
    // compare addresses instead of characters.
    EXPECT_EQ(NameOf(selector.SelectLanguage(7, {1})), std::string("German"));
    EXPECT_EQ(selector.GetText("IDS_CTRL_BUTTON_NEXT"), "Weiter >");
    EXPECT_EQ(selector.GetText("IDS_ONLY_ENGLISH"), "IDS_ONLY_ENGLISH")
        << "a missing text is the id itself, not the default language's text";

    EXPECT_EQ(NameOf(selector.SelectLanguage(12, {1})), std::string("English"));
    EXPECT_EQ(selector.GetText("IDS_CTRL_BUTTON_NEXT"), "Next >");
    // Falling back to the default counts as success, so nothing has been reported up to here.
    EXPECT_TRUE(notifier.m_shown.empty());

    // Without the language and without a default table: the message, the selection stays.
    tables[1]->m_Language.m_bDefault = 0;
    EXPECT_EQ(selector.SelectLanguage(12, {1}), nullptr);
    // Still English, chosen by the fallback above; the failed call did not clear it.
    EXPECT_EQ(selector.GetCurrent(), tables[1].get());
    EXPECT_EQ(notifier.m_shown, std::vector<std::string>{"Error: Error finding language."});

    selector.ClearCurrent();
    EXPECT_EQ(selector.GetText("IDS_CTRL_BUTTON_NEXT"), "IDS_CTRL_BUTTON_NEXT");
}

// The editors' pair: exactly the language's table, never the default one in its place, and a
// missing message read as empty.
TEST(LanguageSelector, SelectExactLanguageAndGetTextOrEmpty)
{
    CRecordingNotifier notifier;
    const ScopedService<INotifier> installed(notifier);
    CLanguageFileList tables;
    AddTable(tables, "English", 9, {1}, true, {{"IDS_A", "a"}, {"IDS_ONLY_ENGLISH", "E"}});
    AddTable(tables, "German", 7, {1}, false, {{"IDS_A", "A de"}});
    CLanguageSelector selector;
    selector.SetList(&tables);
    EXPECT_EQ(selector.GetTextOrEmpty("IDS_A"), "") << "no current table";

    // Sets just the two fields a language is matched by; name and default flag keep their initial
    // values.
    auto language = [](int32_t primary, std::vector<uint8_t> secondary) {
        CVYXLanguageMap map;
        map.m_nPrimary = primary;
        map.m_aSecondary = std::move(secondary);
        return map;
    };
    struct Case {
        const char* what;
        std::optional<CVYXLanguageMap> language;
        std::string selected; // what SelectExactLanguage answers
        std::string current;  // the current table afterwards
        std::string textA;
        std::string textOnlyEnglish;
    };
    // The rows run in order on one selector, so each starts from the table the row before left
    // current. That is why the second and third rows still expect German. The last row asks with
    // no secondary ids and matches German by its primary alone.
    const Case cases[] = {
        {"German", language(7, {1}), "German", "German", "A de", ""},
        {"no table of it: the current one stays", language(12, {1}), "(none)", "German", "A de", ""},
        {"no language", std::nullopt, "(none)", "German", "A de", ""},
        {"English", language(9, {1}), "English", "English", "a", "E"},
        {"German again", language(7, {}), "German", "German", "A de", ""},
    };
    for (const Case& c : cases) {
        // An empty optional becomes a null pointer, the way to ask for no language at all.
        const CVYXLanguageMap* asked = c.language ? &*c.language : nullptr;
        EXPECT_EQ(NameOf(selector.SelectExactLanguage(asked)), c.selected) << c.what;
        EXPECT_EQ(NameOf(selector.GetCurrent()), c.current) << c.what;
        EXPECT_EQ(selector.GetTextOrEmpty("IDS_A"), c.textA) << c.what;
        EXPECT_EQ(selector.GetTextOrEmpty("IDS_ONLY_ENGLISH"), c.textOnlyEnglish) << c.what;
    }
    EXPECT_TRUE(notifier.m_shown.empty()) << "an exact selection fails quietly";
}

// SetText replaces the text of an id the current table has and appends a message for one it lacks.
// Without a current table it does nothing.
TEST(LanguageSelector, SetTextChangesOrAppends)
{
    CLanguageFileList tables;
    CVYXLanguageFile& table = AddTable(tables, "English", 9, {1}, true, {{"IDS_A", "a"}});
    CLanguageSelector selector;
    selector.SetList(&tables);
    selector.SetText("IDS_A", "ignored without a current table");
    EXPECT_EQ(table.m_aMessages[0].m_strText, "a");

    selector.SelectLanguage(9, {1});
    selector.SetText("IDS_A", "changed");
    selector.SetText("ids_a", "other case");
    // One message was there, "IDS_A" was changed in place and "ids_a" was appended, which makes
    // two.
    ASSERT_EQ(table.m_aMessages.size(), 2u) << "ids compare with case";
    EXPECT_EQ(selector.GetText("IDS_A"), "changed");
    EXPECT_EQ(selector.GetText("ids_a"), "other case");
}

// The screen has English, German and French, the clipboard only English and German. Pasting
// therefore meets a language with an old text to overwrite, one with no messages yet and one that
// was never copied.
class LanguageTextTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddTable(m_screen, "English", 9, {1}, true, {{"IDS_X_05", "old English"}});
        AddTable(m_screen, "German", 7, {1}, false);
        AddTable(m_screen, "French", 12, {1}, false);
        m_selector.SetList(&m_screen);

        // This list can go at the end of SetUp, since SaveLanguages has written its texts into the
        // clipboard document by then.
        CLanguageFileList copied;
        AddTable(copied, "English", 9, {1}, true, {{"IDS_X_01", "One"}, {"IDS_Y_01", "Y one"}});
        AddTable(copied, "German", 7, {1}, false, {{"IDS_X_01", "Eins"}});
        // The root element must exist first, because the languages are saved as a child of it.
        m_clipboard.AddElement("VYX7_CB_CHECK_BOXES");
        CLanguageTextTransfer::SaveLanguages(m_clipboard, copied);
    }

    // Reads the table directly and not through the selector, so checking a text neither depends on
    // the current language nor changes it. "(missing)" tells an absent message from an empty text.
    std::string TextOf(size_t table, const std::string& id) const
    {
        const CVYXMessageID* message = m_screen[table]->FindMessage(id);
        return message ? message->m_strText : "(missing)";
    }

    CLanguageFileList m_screen;
    CLanguageSelector m_selector;
    CXmlDocument m_clipboard;
};

TEST_F(LanguageTextTransferTest, SaveAndLoadLanguages)
{
    EXPECT_EQ(m_clipboard.GetNodeName(), "VYX7_CB_CHECK_BOXES");
    EXPECT_EQ(m_clipboard.GetChildElementName(), "Languages");
    CXmlDocument parsed;
    ASSERT_TRUE(parsed.SetDocumentText(m_clipboard.GetDocumentText()));
    CLanguageFileList loaded;
    CLanguageTextTransfer::LoadLanguages(parsed, loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->m_Language.m_strName, "German");
    EXPECT_EQ(loaded[1]->m_aMessages[0].m_strText, "Eins");

    // A document without "Languages" adds nothing and leaves the two tables already loaded in
    // place.
    CXmlDocument none;
    ASSERT_TRUE(none.SetDocumentText("<VYX7_CB_CHECK_BOXES><Item/></VYX7_CB_CHECK_BOXES>"));
    CLanguageTextTransfer::LoadLanguages(none, loaded);
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(LanguageTextTransferTest, PasteWritesTextsUnderTheNewNumbers)
{
    CRecordingNotifier notifier;
    const ScopedService<INotifier> installed(notifier);
    // German is made current so that the check at the end can tell a restored selection from one
    // left on the last language pasted.
    m_selector.SelectLanguage(7, {1});
    // The numbers count from 0 and the ids from 1. Item 0 goes to 4, so "IDS_X_01" is read and
    // "IDS_X_05" written; item 1 goes to 6, so "IDS_X_02" is read and "IDS_X_07" written. Both
    // formats pad to two digits.
    CLanguageTextTransfer::PasteElementTexts(m_clipboard, &m_selector, 2, {0, 1}, {4, 6},
                                             {"IDS_X_%02d", "IDS_Y_%.2d"});

    EXPECT_EQ(TextOf(0, "IDS_X_05"), "One");
    EXPECT_EQ(TextOf(0, "IDS_Y_05"), "Y one");
    EXPECT_EQ(TextOf(1, "IDS_X_05"), "Eins");
    EXPECT_EQ(TextOf(1, "IDS_Y_05"), "IDS_Y_01") << "a text the copied language lacks is its id";
    EXPECT_EQ(TextOf(2, "IDS_X_05"), "One") << "a language not copied takes the copied default";
    EXPECT_EQ(TextOf(0, "IDS_X_07"), "IDS_X_02");
    EXPECT_EQ(m_selector.GetCurrent(), m_screen[1].get()) << "the screen's language is restored";
    EXPECT_TRUE(notifier.m_shown.empty());
}

TEST_F(LanguageTextTransferTest, PasteEdgeCases)
{
    // No screen: nothing happens.
    CLanguageTextTransfer::PasteElementTexts(m_clipboard, nullptr, 1, {0}, {4}, {"IDS_X_%02d"});

    // A count beyond the numbers given is bounded by them; a screen without a current language
    // is left without one.
    CLanguageTextTransfer::PasteElementTexts(m_clipboard, &m_selector, 5, {0}, {4},
                                             {"IDS_X_%02d"});
    EXPECT_EQ(TextOf(0, "IDS_X_05"), "One");
    // The count says 5 but one number is given, so a single id is written. It is the existing
    // "IDS_X_05", overwritten and not added a second time.
    EXPECT_EQ(m_screen[0]->m_aMessages.size(), 1u);
    EXPECT_EQ(m_selector.GetCurrent(), nullptr);
}
