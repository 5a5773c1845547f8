/*
 * Checks what happens when the preferences are accepted: the new values are compared with the ones
 * in force, and the undo limit, the autosave timer, the preferences file and the update date
 * follow from that. Apply works on the document, tells its view and reports a timer change through
 * a callback. The last test checks the list of languages that can be added to a project.
 */
#include "screens/add_language_offer.h"
#include "shell/preferences_apply.h"
#include "foundation/preferences.h"

#include "tests/project/design_doc_fixture.h"

#include <filesystem>

class PreferencesApplyTest : public DesignDocTest {
protected:
    CPreferences& Prefs() { return m_doc->Environment().Preferences(); }

    // Outlives the document, which reaches it until the end of TearDown.
    CFakeDesignView m_view;
};

TEST(PreferencesAutosave, TimerChangesOnlyWhenAutosaveOrItsIntervalChanged)
{
    struct Case {
        bool wasOn;
        int oldMinutes;
        bool isOn;
        int newMinutes;
        // Empty means leave the timer alone, 0 means stop it, and another number is the new
        // interval in minutes.
        std::optional<int> change;
    };
    // In the last case autosave is off before and after, yet the interval went from 10 to 20, so
    // the answer is 0 and not empty.
    for (const Case& c : {Case{true, 10, false, 10, 0}, Case{false, 10, true, 10, 10}, Case{true, 10, true, 5, 5},
                          Case{true, 10, true, 10, std::nullopt}, Case{false, 10, false, 20, 0}}) {
        EXPECT_EQ(CPreferencesApply::AutosaveTimerChange(c.wasOn, c.oldMinutes, c.isOn, c.newMinutes), c.change)
            << c.wasOn << c.oldMinutes << c.isOn << c.newMinutes;
    }
}

TEST_F(PreferencesApplyTest, OkAppliesUndoLevelsFolderUpdateDateAndSaves)
{
    CFakeDesignView& view = m_view;
    // Has to be set before Apply, which reaches the view through the document's host.
    m_host.m_pView = &view;
    Prefs().m_bAutoSaveEnabled = 1;
    Prefs().m_nAutoSaveInterval = 10;
    Prefs().m_bUpdateEnabled = 0;
    Prefs().m_nJulianLastUpdateDate = 5;
    // Twenty checkpoints are more than the new limit of 10, so Apply has something to cut.
    for (int i = 0; i < 20; ++i)
        m_doc->SaveCheckpoint();
    ASSERT_GE(m_doc->GetUndoCount(), 20u);

    // A copy, because Apply needs the old values still in the document to find out what changed.
    CPreferences values = Prefs();
    values.m_nAutoSavePurgeLevel = 3; // alone, no restart of the timer
    values.m_nUndoRedoLevels = 10;
    values.m_bUpdateEnabled = 1;
    values.m_strPreferencesXMLLocation = P("prefs/deep/er");
    std::vector<int> timer;
    CPreferencesApply::Apply(*m_doc, values, [&timer](int minutes) { timer.push_back(minutes); });
    EXPECT_TRUE(timer.empty());
    // With a limit of 10 the document's undo list counts 11, while the view is given the 10
    // itself.
    EXPECT_EQ(m_doc->GetUndoCount(), 11u);
    EXPECT_EQ(view.m_nUndoLimit, 10);
    EXPECT_EQ(view.m_nPreferenceApplies, 1);
    // The new folder has to receive the file and also be remembered in the profile.
    EXPECT_TRUE(std::filesystem::is_regular_file(P("prefs/deep/er/Preferences.xml")));
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "FolderLocation", ""), P("prefs/deep/er"));
    // values still holds the old date of 5; today's date is set because updates went from off to
    // on.
    EXPECT_EQ(Prefs().m_nJulianLastUpdateDate, GetJulianDayToday());

    values.m_bAutoSaveEnabled = 0;
    CPreferencesApply::Apply(*m_doc, values, [&timer](int minutes) { timer.push_back(minutes); });
    // The first Apply already put the other values in force, so this one makes a single call, with
    // 0 to stop the timer.
    EXPECT_EQ(timer, std::vector<int>{0});
}

TEST_F(PreferencesApplyTest, AddLanguageOffersWhatTheListLacksOrEverything)
{
    struct Case {
        bool listAll;
        std::vector<std::string> texts;
    };
    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    // Of the installed languages, the two the map lists first: those with standard texts.
    auto& installed = m_doc->GetLanguageMapList().GetLanguages();
    // Guards the resize: on a shorter list it would add null pointers that the next lines follow.
    ASSERT_GE(installed.size(), 2u);
    installed.resize(2);
    ASSERT_EQ(installed[0]->m_strName, "English");
    ASSERT_EQ(installed[1]->m_strName, "German");
    // The document already has English, so only German is offered unless everything is asked for.
    for (const Case& c : {Case{false, {"German *"}}, Case{true, {"English *", "German *"}}}) {
        std::vector<std::string> texts;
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
    // With an empty list of present languages nothing is left out, even though listAll is false.
    // Dutch was added last and comes first only by the sorting.
    for (const CAddLanguageOffer& offer : CAddLanguageOffer::Build(m_doc->GetLanguageMapList(), {}, false))
        texts.push_back(offer.m_strText);
    EXPECT_EQ(texts, (std::vector<std::string>{"Dutch", "English *", "German"}));
}
