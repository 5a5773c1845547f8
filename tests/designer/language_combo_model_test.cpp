// The language choice of the screen pages: filling, selection rules, the document's current
// language and the store/load order around a change.
#include "designer/language_combo_model.h"
#include "tests/designer/screen_props_fixture.h"

namespace {

// Drives CLanguageComboModel over a project that lists English first and German second. Fill picks
// the starting entry from the document's current language and the default flags. ChooseEntry then
// runs a change: the store callback under the old language, the switch of selection and document
// language, the load callback under the new one. SelectLanguage moves the selection alone, without
// callbacks.
class LanguageComboModelTest : public ScreenPropsTest {
protected:
    CVYXLanguageMap& English() { return *m_doc->Languages().List()[0]; }
    CVYXLanguageMap& German() { return *m_doc->Languages().List()[1]; }
};

} // namespace

TEST_F(LanguageComboModelTest, FillStartsOnTheCurrentLanguageElseTheLastDefaultElseTheFirst)
{
    CLanguageComboModel combo(*m_doc);
    // A primary id of -1 means that no current language is set, so this first Fill has to go by
    // the default flag.
    ASSERT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, -1);
    ASSERT_EQ(English().m_bDefault, 1);
    combo.Fill();
    EXPECT_EQ(combo.GetNames(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(combo.GetSelection(), 0);
    // Reading the selection makes it the document's; a new combo starts there.
    combo.ChooseEntry(1);
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, kGerman);
    CLanguageComboModel next(*m_doc);
    next.Fill();
    EXPECT_EQ(next.GetSelection(), 1);

    // With both flags set the later entry wins, so {1, 1, -1} gives 1. A current German beats
    // English's flag, while the unknown id 12 falls back to that flag and gives 0.
    const struct {
        int englishDefault, germanDefault;
        int32_t current;
        int selection;
    } cases[] = {
        {0, 1, -1, 1}, {1, 1, -1, 1}, {0, 0, -1, 0}, {1, 0, kGerman, 1},
        {1, 0, 12, 0}, // a current language the project no longer has
    };
    for (const auto& c : cases) {
        English().m_bDefault = c.englishDefault;
        German().m_bDefault = c.germanDefault;
        m_doc->Languages().CurrentDesign() = CVYXLanguageMap();
        m_doc->Languages().CurrentDesign().m_nPrimary = c.current;
        CLanguageComboModel filled(*m_doc);
        filled.Fill();
        EXPECT_EQ(filled.GetSelection(), c.selection) << c.englishDefault << c.germanDefault << c.current;
    }
}

TEST_F(LanguageComboModelTest, SelectLanguageMatchesPrimaryAndEverySecondaryIdElseTheFirst)
{
    CLanguageComboModel combo(*m_doc);
    combo.SelectLanguage(kGerman, {});
    EXPECT_EQ(combo.GetSelection(), -1); // empty: nothing
    combo.Fill();
    // {1, 3} are both German's secondary ids and match. {9} is not, so the right primary id alone
    // does not select German and the first entry is taken.
    const struct {
        int32_t primary;
        std::vector<uint8_t> secondary;
        int selection;
    } cases[] = {
        {kGerman, {}, 1}, {kGerman, {1, 3}, 1}, {kGerman, {9}, 0}, {-1, {}, 0}, {kEnglish, {1}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from German, so a result of 0 shows a real move to the first entry and
        // not a selection left alone.
        combo.SelectLanguage(kGerman, {});
        combo.SelectLanguage(c.primary, c.secondary);
        EXPECT_EQ(combo.GetSelection(), c.selection) << c.primary;
    }
    // Selecting tells nobody and leaves the document's language alone.
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, -1);
}

TEST_F(LanguageComboModelTest, AChangeStoresUnderTheOldLanguageThenLoadsTheNewOne)
{
    CLanguageComboModel combo(*m_doc);
    std::vector<std::string> events;
    bool storeFails = false;
    // Each event notes the document's language and the selection at the moment of the call, which
    // shows on which side of the switch it ran: a store still sees the old pair, a load already
    // the new one.
    const auto record = [&](const char* what, const CVYXLanguageMap* language) {
        events.push_back(std::string(what) + " " + language->m_strName + " current " +
                         std::to_string(m_doc->Languages().CurrentDesign().m_nPrimary) + " shown " +
                         std::to_string(combo.GetSelection()));
    };
    combo.m_OnStore = [&](const CVYXLanguageMap* language) {
        record("store", language);
        return !storeFails;
    };
    combo.m_OnLoad = [&](const CVYXLanguageMap* language) { record("load", language); };
    combo.Fill();
    EXPECT_TRUE(combo.ChooseEntry(1));
    EXPECT_FALSE(combo.ChooseEntry(1)); // no change
    EXPECT_FALSE(combo.ChooseEntry(5)); // no such entry
    EXPECT_TRUE(combo.ChooseEntry(0));
    // A refused store keeps the old language chosen and loads nothing.
    storeFails = true;
    EXPECT_FALSE(combo.ChooseEntry(1));
    EXPECT_EQ(combo.GetSelection(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"store English current 9 shown 0", "load German current 7 shown 1",
                                                 "store German current 7 shown 1",
                                                 "load English current 9 shown 0",
                                                 "store English current 9 shown 0"}));
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, kEnglish);
}

TEST_F(LanguageComboModelTest, AProjectWithoutLanguagesSelectsNothing)
{
    m_doc->Languages().List().clear();
    CLanguageComboModel combo(*m_doc);
    combo.Fill();
    EXPECT_EQ(combo.GetCount(), 0u);
    EXPECT_EQ(combo.GetSelection(), -1);
    EXPECT_EQ(combo.GetSelectedLanguage(), nullptr);
    combo.ChooseEntry(0);
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, -1);
}
