// The Attributes page's exchange with the screen: values, texts per language, the banner, the
// Screen ID check and the help topic.
#include "designer/language_combo_model.h"
#include "designer/screen_attributes_exchange.h"
#include "screens/vyx_ctrl_base.h"
#include "tests/designer/screen_props_fixture.h"

namespace {

// Exercises CScreenAttributesExchange, which carries data between a screen and a
// SScreenAttributesValues. Load fills the values from the screen and from the table of one
// language, and Store writes them back the same way; without such a table the texts stay out of
// it. The first Load also remembers the screen's name, which CheckScreenID needs, so a Load comes
// before any check. The last test hangs Store and Load on the language combo's callbacks.
class ScreenAttributesExchangeTest : public ScreenPropsTest {};

} // namespace

TEST_F(ScreenAttributesExchangeTest, LoadsAndStoresTheScreenValuesAndTheTextsOfOneLanguage)
{
    CVYXScreenBase& screen = *m_pScreen;
    screen.m_nBannerStyle = kBannerSide;
    // Button values are addressed by row, not by control ID: in this test 101, 102 and 103 are
    // rows 1, 2 and 3.
    screen.FindControlByID(101)->SetEnabled(false);
    screen.FindControlByID(103)->SetVisible(false);
    // SetText writes to the selector's current table, so English is selected first; otherwise
    // "Hello" could land where the English Load does not look.
    screen.GetLanguageSelector().SelectLanguage(kEnglish, {});
    screen.GetLanguageSelector().SetText("IDS_HEADER_TEXT", "Hello");

    CScreenAttributesExchange exchange(screen, false, nullptr);
    SScreenAttributesValues values;
    exchange.Load(values, Language(kEnglish));
    EXPECT_EQ(values.m_strScreenID, "Welcome");
    EXPECT_EQ(values.m_nBanner, 1);
    EXPECT_EQ(values.m_strHeading, "Hello");
    ASSERT_EQ(values.m_aButtons.size(), 4u);
    EXPECT_FALSE(values.m_aButtons[1].m_bEnabled);
    EXPECT_TRUE(values.m_aButtons[1].m_bVisible);
    EXPECT_TRUE(values.m_aButtons[3].m_bEnabled);
    EXPECT_FALSE(values.m_aButtons[3].m_bVisible);
    EXPECT_EQ(values.m_aButtons[0].m_strText, TextIn(screen, kEnglish, "IDS_CTRL_BUTTON_NEXT"));

    values.m_strScreenID = "Start";
    values.m_nBanner = 2;
    values.m_strWindowTitle = "Setup";
    values.m_aButtons[2].m_strText = "Stop";
    values.m_aButtons[2].m_bEnabled = false;
    exchange.Store(values, Language(kEnglish));
    EXPECT_EQ(screen.m_strName, "Start");
    EXPECT_EQ(screen.m_nBannerStyle, kBannerNone);
    EXPECT_FALSE(screen.FindControlByID(102)->IsEnabled());
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_WINDOW_TITLE"), "Setup");
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_BUTTON_CANCEL"), "Stop");
    // Only the English table was named in the Store, so the German title must not have taken the
    // new text.
    EXPECT_NE(TextIn(screen, kGerman, "IDS_WINDOW_TITLE"), "Setup");
    // The starting name is the one of the first load.
    exchange.Load(values, Language(kEnglish));
    // The screen is called "Start" by now, but a second Load must not replace the remembered name.
    EXPECT_EQ(exchange.GetStartingName(), "Welcome");
}

TEST_F(ScreenAttributesExchangeTest, AMissingMessageShowsEmptyAndStoringAddsIt)
{
    CVYXScreenBase& screen = *m_pScreen;
    // The message is removed from the German table alone. The heading check below shows that one
    // missing message empties its own box and not the others.
    for (const auto& table : screen.GetLanguageFiles())
        if (table->m_Language.m_nPrimary == kGerman)
            std::erase_if(table->m_aMessages, [](const CVYXMessageID& m) { return m.m_strID == "IDS_SUBHEADER_TEXT"; });
    CScreenAttributesExchange exchange(screen, false, nullptr);
    SScreenAttributesValues values;
    exchange.Load(values, Language(kGerman));
    EXPECT_EQ(values.m_strSubheading, "");
    EXPECT_FALSE(values.m_strHeading.empty());
    values.m_strSubheading = "Untertitel";
    exchange.Store(values, Language(kGerman));
    EXPECT_EQ(TextIn(screen, kGerman, "IDS_SUBHEADER_TEXT"), "Untertitel");
}

TEST_F(ScreenAttributesExchangeTest, WithoutALanguageOrItsTableOnlyTheScreenValuesMove)
{
    CVYXScreenBase& screen = *m_pScreen;
    const std::string title = TextIn(screen, kEnglish, "IDS_WINDOW_TITLE");
    CVYXLanguageMap french;
    french.m_nPrimary = 12;
    // The casts give both entries one type; the range-for cannot deduce an initializer list from
    // nullptr and a non-const pointer.
    for (const CVYXLanguageMap* language : {static_cast<const CVYXLanguageMap*>(nullptr),
                                            static_cast<const CVYXLanguageMap*>(&french)}) {
        CScreenAttributesExchange exchange(screen, false, nullptr);
        SScreenAttributesValues values;
        // A marker typed before the Load: it must survive, because without a table the text boxes
        // are left as they are and not emptied.
        values.m_strWindowTitle = "kept";
        exchange.Load(values, language);
        EXPECT_EQ(values.m_strWindowTitle, "kept");
        values.m_strScreenID = "Renamed";
        exchange.Store(values, language);
        EXPECT_EQ(screen.m_strName, "Renamed");
        EXPECT_EQ(TextIn(screen, kEnglish, "IDS_WINDOW_TITLE"), title);
        EXPECT_FALSE(exchange.HasTexts(language));
    }
}

TEST_F(ScreenAttributesExchangeTest, ProgressPageExchangesOnlyTheCancelRow)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenProgressBars, "Downloading");
    CScreenAttributesExchange exchange(screen, true, nullptr);
    // With the progress flag the values hold a single row, so index 0 means control 102 here,
    // which is index 2 on the navigation-buttons page.
    ASSERT_EQ(exchange.ButtonRows().size(), 1u);
    EXPECT_EQ(exchange.ButtonRows()[0].m_nControlID, 102);
    SScreenAttributesValues values;
    exchange.Load(values, Language(kEnglish));
    ASSERT_EQ(values.m_aButtons.size(), 1u);
    values.m_aButtons[0].m_bVisible = false;
    exchange.Store(values, Language(kEnglish));
    EXPECT_FALSE(screen.FindControlByID(102)->IsVisible());
    EXPECT_EQ(exchange.GetHelpTopic(), "PROGRESS_BARS_ATTRIBUTES");
    // A progress kind on the navigation-buttons page has no topic, and the other way round.
    EXPECT_EQ(CScreenAttributesExchange(screen, false, nullptr).GetHelpTopic(), "");
    EXPECT_EQ(CScreenAttributesExchange(*m_pScreen, true, nullptr).GetHelpTopic(), "");
    EXPECT_EQ(CScreenAttributesExchange(*m_pScreen, false, nullptr).GetHelpTopic(), "STATIC_TEXT_ATTRIBUTES");
}

TEST_F(ScreenAttributesExchangeTest, BannerRadiosMapToStylesAndOnlyTopEditsTheHeadings)
{
    // The array is in radio order, so the loop checks both directions of the mapping: index to
    // style and the same style back to its index.
    const int32_t styles[] = {kBannerTop, kBannerSide, kBannerNone};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(CScreenAttributesExchange::BannerStyleOf(index), styles[index]);
        EXPECT_EQ(CScreenAttributesExchange::BannerIndexOf(styles[index]), index);
        EXPECT_EQ(CScreenAttributesExchange::IsHeadingEnabled(index), index == 0);
    }
    // A style of no kind shows as None.
    EXPECT_EQ(CScreenAttributesExchange::BannerIndexOf(7), 2);
}

TEST_F(ScreenAttributesExchangeTest, ScreenIDCheckRefusesEmptyAndOtherScreensNamesExactly)
{
    using R = CScreenAttributesExchange::ERefusal;
    const std::vector<std::string> names = ScreenNames();
    CScreenAttributesExchange exchange(*m_pScreen, false, &names);
    SScreenAttributesValues values;
    // A null language is enough here, since the check needs only the starting name "Welcome" that
    // this Load records.
    exchange.Load(values, nullptr);
    // "Welcome" is the screen's own name and passes. "Finish" belongs to another screen, but the
    // comparison is exact, so a different case or a trailing space makes it a free name.
    const struct {
        const char* typed;
        R refusal;
    } cases[] = {
        {"", R::kEmpty},       {"Finish", R::kDuplicate}, {"Welcome", R::kNone},
        {"finish", R::kNone},  {"FINISH", R::kNone},      {"Finish ", R::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange.CheckScreenID(c.typed), c.refusal) << c.typed;

    const auto empty = exchange.RefusalMessage(R::kEmpty);
    EXPECT_EQ(empty.m_strCaption, "Notice");
    EXPECT_EQ(empty.m_strText, "Please enter a Screen ID.");
    const auto duplicate = exchange.RefusalMessage(R::kDuplicate);
    EXPECT_EQ(duplicate.m_strCaption, "Duplicate Screen ID");
    EXPECT_EQ(duplicate.m_strText, "That Screen ID is already in use.");
    // The progress flag changes only the wording of the duplicate message here; the refusal is the
    // same value.
    EXPECT_EQ(CScreenAttributesExchange(*m_pScreen, true, &names).RefusalMessage(R::kDuplicate).m_strText,
              "That Screen ID has already been used during this screen stage.");

    // No name list, or a screen that had no name: only the empty ID is refused.
    CScreenAttributesExchange unlisted(*m_pScreen, false, nullptr);
    unlisted.Load(values, nullptr);
    EXPECT_EQ(unlisted.CheckScreenID("Finish"), R::kNone);
    // The name is cleared before the Load, so the starting name is empty and the list is not
    // consulted: even "Finish" passes.
    m_pScreen->m_strName.clear();
    CScreenAttributesExchange unnamed(*m_pScreen, false, &names);
    unnamed.Load(values, nullptr);
    EXPECT_EQ(unnamed.CheckScreenID("Finish"), R::kNone);
    EXPECT_EQ(unnamed.CheckScreenID(""), R::kEmpty);
}

// A page over the combo: English texts typed, German chosen, German texts typed, English again.
TEST_F(ScreenAttributesExchangeTest, SwitchingEnglishToGermanStoresEnglishFirstThenShowsGerman)
{
    CScreenAttributesExchange exchange(*m_pScreen, false, nullptr);
    CLanguageComboModel combo(*m_doc);
    SScreenAttributesValues values;
    // Store and Load share one values object, as a page's boxes would. The callback must return
    // true, since a refused store stops the change.
    combo.m_OnStore = [&](const CVYXLanguageMap* language) {
        exchange.Store(values, language);
        return true;
    };
    combo.m_OnLoad = [&](const CVYXLanguageMap* language) { exchange.Load(values, language); };
    combo.Fill();
    // Fill does not run the load callback, so the first texts have to be loaded by hand.
    exchange.Load(values, combo.GetSelectedLanguage());
    values.m_strWindowTitle = "English title";
    // The store puts "English title" into the English table before the load overwrites the same
    // field with the German title. In the reverse order the typed text would be lost.
    combo.ChooseEntry(1);
    EXPECT_EQ(TextIn(*m_pScreen, kEnglish, "IDS_WINDOW_TITLE"), "English title");
    EXPECT_EQ(values.m_strWindowTitle, TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE"));
    EXPECT_NE(values.m_strWindowTitle, "English title");
    values.m_strWindowTitle = "Deutscher Titel";
    combo.ChooseEntry(0);
    EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE"), "Deutscher Titel");
    EXPECT_EQ(values.m_strWindowTitle, "English title");
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, kEnglish);
}
