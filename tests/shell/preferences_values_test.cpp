/*
 * Checks the set of values that the preferences dialog edits: how it is filled from the stored
 * preferences, how it is written back, and what accepting it does to the document. Reading and
 * writing are not mirror images, since languages are matched against the installed ones and
 * dictionaries are written only if their page was shown. Apply then takes these values with that
 * same page flag and carries out the effects on undo, timer, file and view.
 */
#include "screens/add_language_offer.h"
#include "shell/preferences_apply.h"
#include "shell/preferences_values.h"

#include "tests/project/design_doc_fixture.h"

#include <filesystem>

class PreferencesValuesTest : public DesignDocTest {
protected:
    CPreferences& Prefs() { return m_doc->Environment().Preferences(); }
    // Takes a new snapshot at each call; later changes to the preferences need another call to be
    // seen.
    CPreferencesValues Values() { return CPreferencesValues::FromPreferences(Prefs(), m_doc->GetLanguageMapList()); }

    // Outlives the document, which reaches it until the end of TearDown.
    CFakeDesignView m_view;
};

TEST_F(PreferencesValuesTest, CopiesInAndOutWithTheirRules)
{
    Prefs().m_bShowProjWizard = 1;
    Prefs().m_nCodeSignTool = 1;
    // Out of the installed order and with one unknown name, to show that both are put right on the
    // way in.
    Prefs().m_defaultLanguages = {"German", "Klingon", "English"};
    Prefs().m_strDefaultLang = "German";
    Prefs().m_dictionaries = {"/usr/share/hunspell/en_US.dic"};
    Prefs().m_strExcludeFonts = "Arial";
    CPreferencesValues values = Values();
    // The choice runs against the flag: showing the wizard, 1, is choice 0, and choice 1 writes
    // the flag back as 0.
    EXPECT_EQ(values.m_nNewProjectChoice, 0);
    EXPECT_EQ(values.m_nCodeSignTool, 1);
    EXPECT_EQ(values.m_strExcludeFonts, "Arial");
    // In the installed languages' order; the one not installed is not carried.
    ASSERT_EQ(values.m_aLanguages.size(), 2u);
    EXPECT_EQ(values.m_aLanguages[0]->m_strName, "English");
    // The default is kept as a flag on the language, set by comparing its name with
    // m_strDefaultLang.
    EXPECT_EQ(values.m_aLanguages[0]->m_bDefault, 0);
    EXPECT_EQ(values.m_aLanguages[1]->m_strName, "German");
    EXPECT_EQ(values.m_aLanguages[1]->m_bDefault, 1);

    // The page was never opened: OK still drops the language that is not installed.
    values.m_nNewProjectChoice = 1;
    values.m_nCodeSignTool = 0;
    values.m_aDictionaries = {"", "/tmp/de_DE.dic"};
    // The false says that the Spell Checker page was not shown, so the list just put into values
    // has to be ignored.
    values.ApplyTo(Prefs(), false);
    EXPECT_EQ(Prefs().m_bShowProjWizard, 0);
    EXPECT_EQ(Prefs().m_nCodeSignTool, 0);
    EXPECT_EQ(Prefs().m_defaultLanguages, (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(Prefs().m_strDefaultLang, "German");
    EXPECT_EQ(Prefs().m_dictionaries, (std::vector<std::string>{"/usr/share/hunspell/en_US.dic"}));
    // Once the Spell Checker page was shown its list is written, empty entries left out.
    values.ApplyTo(Prefs(), true);
    // The new list replaces the old one instead of adding to it: en_US is gone, and of the two
    // entries only the one with a path remains.
    EXPECT_EQ(Prefs().m_dictionaries, (std::vector<std::string>{"/tmp/de_DE.dic"}));
    // Without a flagged language the default stays.
    values.m_aLanguages[1]->m_bDefault = 0;
    values.ApplyTo(Prefs(), true);
    EXPECT_EQ(Prefs().m_strDefaultLang, "German");
}

TEST(PreferencesAutosave, TimerChangesOnlyWhenAutosaveOrItsIntervalChanged)
{
    struct Case {
        bool wasOn;
        int oldMinutes;
        bool isOn;
        int newMinutes;
        // An optional, because 0 already has a meaning: it stops the timer, while nullopt leaves
        // it running as it is.
        std::optional<int> change;
    };
    // Switching on starts the timer with the new interval, a changed interval restarts it, and
    // equal settings give no change, so saving other preferences doesn't disturb a running
    // countdown.
    for (const Case& c : {Case{true, 10, false, 10, 0}, Case{false, 10, true, 10, 10}, Case{true, 10, true, 5, 5},
                          Case{true, 10, true, 10, std::nullopt}, Case{false, 10, false, 20, 0}}) {
        EXPECT_EQ(CPreferencesApply::AutosaveTimerChange(c.wasOn, c.oldMinutes, c.isOn, c.newMinutes), c.change)
            << c.wasOn << c.oldMinutes << c.isOn << c.newMinutes;
    }
}

// Goes through Apply with a whole set of dialog values and then once more with just autosave
// switched off, so that each effect can be told from the timer's.
TEST_F(PreferencesValuesTest, OkAppliesUndoLevelsFolderUpdateDateAndSaves)
{
    CFakeDesignView& view = m_view;
    m_host.m_pView = &view;
    Prefs().m_bAutoSaveEnabled = 1;
    Prefs().m_nAutoSaveInterval = 10;
    Prefs().m_bUpdateEnabled = 0;
    Prefs().m_nJulianLastUpdateDate = 5;
    for (int i = 0; i < 20; ++i)
        m_doc->SaveCheckpoint();
    ASSERT_GE(m_doc->GetUndoCount(), 20u);

    // Taken after the preferences were set up above, so that only the four fields changed below
    // differ from what is in force.
    CPreferencesValues values = Values();
    values.m_nAutoSavePurgeLevel = 3; // alone, no restart of the timer
    values.m_nUndoRedoLevels = 10;
    values.m_bUpdateEnabled = 1;
    values.m_strPreferencesXMLLocation = P("prefs/deep/er");
    std::vector<int> timer;
    // The callback collects the minutes instead of starting a timer; an empty list afterwards
    // means that it was not called.
    CPreferencesApply::Apply(*m_doc, values, false, [&timer](int minutes) { timer.push_back(minutes); });
    EXPECT_TRUE(timer.empty());
    // The oldest of the twenty checkpoints are dropped at once, not at the next edit.
    EXPECT_EQ(m_doc->GetUndoCount(), 11u);
    EXPECT_EQ(view.m_nUndoLimit, 10);
    EXPECT_EQ(view.m_nPreferenceApplies, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(P("prefs/deep/er/Preferences.xml")));
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "FolderLocation", ""), P("prefs/deep/er"));
    // The date went from 5 to today through Apply alone, as the test doesn't touch it in values.
    EXPECT_EQ(Prefs().m_nJulianLastUpdateDate, GetJulianDayToday());

    // The same values are used again, which leaves the autosave flag as the one difference from
    // the stored preferences.
    values.m_bAutoSaveEnabled = 0;
    CPreferencesApply::Apply(*m_doc, values, false, [&timer](int minutes) { timer.push_back(minutes); });
    EXPECT_EQ(timer, std::vector<int>{0});
}

TEST_F(PreferencesValuesTest, AddLanguageOffersWhatTheListLacksOrEverything)
{
    struct Case {
        bool listAll;
        std::vector<std::string> texts;
    };
    // The expected texts rest on this one language being English, the one missing from the first
    // case.
    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    // Of the installed languages, the two the map lists first: those with standard texts.
    auto& installed = m_doc->GetLanguageMapList().GetLanguages();
    // Works on the document's own map through a reference, so cutting it to two languages changes
    // what Build sees.
    ASSERT_GE(installed.size(), 2u);
    installed.resize(2);
    ASSERT_EQ(installed[0]->m_strName, "English");
    ASSERT_EQ(installed[1]->m_strName, "German");
    for (const Case& c : {Case{false, {"German *"}}, Case{true, {"English *", "German *"}}}) {
        std::vector<std::string> texts;
        // An offer refers to its language as well as naming it, and the loop checks that the
        // pointer is set.
        for (const CAddLanguageOffer& offer : CAddLanguageOffer::Build(
                 m_doc->GetLanguageMapList(), m_doc->Languages().List(), c.listAll)) {
            texts.push_back(offer.m_strText);
            EXPECT_NE(offer.m_pLanguage, nullptr);
        }
        EXPECT_EQ(texts, c.texts) << c.listAll;
    }
    // A language without a message file has no mark; the list is sorted by its text.
    installed[1]->m_strMsgFile.clear();
    auto extra = std::make_unique<CVYXLanguageMap>();
    extra->m_strName = "Dutch";
    extra->m_nPrimary = 19;
    installed.push_back(std::move(extra));
    std::vector<std::string> texts;
    // German has lost its message file and with it the mark, while English keeps both.
    for (const CAddLanguageOffer& offer : CAddLanguageOffer::Build(m_doc->GetLanguageMapList(), {}, false))
        texts.push_back(offer.m_strText);
    EXPECT_EQ(texts, (std::vector<std::string>{"Dutch", "English *", "German"}));
}
