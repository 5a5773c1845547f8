// The settings pages of the fixed-layout screen kinds as data: every table names messages and
// controls that a new screen of its kind has, values reach the screen's fields and its fixed
// controls' flags, texts stay with their language, and the enable rules follow the values.
#include "designer/screen_settings_exchange.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_screen_install_folder.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_select_shortcut_folder.h"
#include "tests/designer/screen_props_fixture.h"

#include <algorithm>
#include <map>

namespace {

// Adds helpers for the table of a kind, typed access to fixed controls and the enable states. The
// tests build their values by control number, pass them through CScreenSettingsExchange and then
// look at the screen itself.
class ScreenSettingsExchangeTest : public ScreenPropsTest {
protected:
    static const SScreenSettingsTable& Table(int32_t type)
    {
        const SScreenSettingsTable* table = CScreenSettingsTables::Find(type);
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // Erasing destroys the control, because the screen's list owns it; pointers taken earlier must
    // not be used afterwards.
    void RemoveControl(CVYXScreenBase& screen, int32_t id)
    {
        auto& controls = screen.GetControls();
        controls.erase(std::remove_if(controls.begin(), controls.end(),
                                      [id](const auto& control) { return control->GetID() == id; }),
                       controls.end());
    }
    // A fixed control of the screen as its kind; the test fails on a null.
    template <class T>
    static T* Ctrl(CVYXScreenBase& screen, int32_t id)
    {
        // The cast gives null both for an absent number and for a control of another class, so one
        // check covers the two.
        auto* control = dynamic_cast<T*>(screen.FindControlByID(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Collects the states by control number, so the order in which the rules report them does not
    // matter. Comparing whole maps also reveals a control that is ruled without being expected.
    static std::map<int32_t, bool> States(const SScreenSettingsTable& table, const SScreenSettingsValues& values)
    {
        std::map<int32_t, bool> states;
        for (const auto& [id, enabled] : CScreenSettingsExchange::EnabledStates(table, values))
            states[id] = enabled;
        return states;
    }
};

} // namespace

TEST_F(ScreenSettingsExchangeTest, EveryTableNamesMessagesAndControlsOfItsKind)
{
    const std::map<int32_t, std::string> topics = {
        {100, "STATIC_TEXT_PROPERTIES"}, {105, "SCROLLING_TEXT_PROPERTIES"},
        {110, "SELECT_INSTALL_FOLDER_PROPERTIES"}, {115, "SELECT_SHORTCUT_FOLDER_PROPERTIES"},
        {125, "LICENSE_AGREEMENT_PROPERTIES"}, {130, "PROGRESS_BARS_PROPERTIES"},
        {155, "SCROLLING_TEXT_PROGRESS_PROPERTIES"}, {160, "LIST_BOX_SCREEN_PROPERTIES"}};
    // Equal sizes, together with the lookup of each listed kind below, mean that no table exists
    // beyond these eight.
    ASSERT_EQ(CScreenSettingsTables::All().size(), topics.size());
    for (const auto& [type, topic] : topics) {
        SCOPED_TRACE(type);
        const SScreenSettingsTable& table = Table(type);
        EXPECT_EQ(table.m_pszHelpTopic, topic);
        CVYXScreenBase& screen = AddKindScreen(type, "Kind " + std::to_string(type));
        for (const SScreenSettingsField* field : table.Fields()) {
            // An empty message ID marks a field whose value is not a message text, so there is
            // nothing to look for in the language table.
            if (*field->m_pszMessageID != '\0') {
                EXPECT_NE(TextIn(screen, kEnglish, field->m_pszMessageID), "<missing>") << field->m_pszMessageID;
            }
            for (int32_t id : field->m_aControls)
                EXPECT_NE(screen.FindControlByID(id), nullptr) << id;
        }
        // A rule takes its state from the value of its source field; a source outside the table
        // would have no value to follow.
        for (const SScreenSettingsRule& rule : table.m_aRules)
            EXPECT_NE(table.FindField(rule.m_nSource), nullptr);
    }
    // A kind without a settings table yields null rather than an empty table, so callers have to
    // test for it.
    EXPECT_EQ(CScreenSettingsTables::Find(kScreenCheckBoxes), nullptr);
    EXPECT_EQ(CScreenSettingsTables::Find(kScreenSelectPackages), nullptr);
}

// The profile box sets both flags of both radio buttons; loading lets the second button count.
TEST_F(ScreenSettingsExchangeTest, ShortcutProfileBoxDrivesBothRadioButtons)
{
    // The reference cast throws if the loader makes another class for this kind, which ends the
    // test here. The concrete type is needed for m_strNameVariable at the end.
    auto& screen =
        dynamic_cast<CVYXScreenSelectShortcutFolder&>(AddKindScreen(kScreenSelectShortcutFolder, "Shortcut"));
    const SScreenSettingsTable& table = Table(kScreenSelectShortcutFolder);
    CScreenSettingsExchange exchange(table, &screen);
    CVYXCtrlBase* perUser = screen.FindControlByID(600);
    CVYXCtrlBase* allUsers = screen.FindControlByID(601);
    ASSERT_TRUE(perUser && allUsers);

    SScreenSettingsValues values;
    // Off comes first and then on, so Store has to clear the flags and also set them again.
    for (const int on : {0, 1}) {
        values.m_aInts[1012] = on;
        exchange.Store(values, nullptr);
        for (const CVYXCtrlBase* button : {perUser, allUsers}) {
            EXPECT_EQ(button->IsVisible(), on == 1);
            EXPECT_EQ(button->IsEnabled(), on == 1);
        }
    }
    // The two buttons are set apart, which the box itself does not do, to show which one decides.
    // With only the first visible the box loads as 0, and with only the second visible as 1.
    perUser->SetVisible(true);
    allUsers->SetVisible(false);
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aInts[1012], 0);
    perUser->SetVisible(false);
    allUsers->SetVisible(true);
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aInts[1012], 1);

    // Hidden buttons leave the prompts off; the box turns them on.
    EXPECT_EQ(States(table, {{{1012, 0}}, {}}),
              (std::map<int32_t, bool>{{1665, false}, {1006, false}, {1666, false}, {1007, false}}));
    EXPECT_EQ(States(table, {{{1012, 1}}, {}}),
              (std::map<int32_t, bool>{{1665, true}, {1006, true}, {1666, true}, {1007, true}}));

    // This text is a field of the screen and not a message, so it is stored even though no
    // language is given.
    values.m_aTexts[1004] = "%Folder%";
    exchange.Store(values, nullptr);
    EXPECT_EQ(screen.m_strNameVariable, "%Folder%");
}

TEST_F(ScreenSettingsExchangeTest, ProgressRulesFollowTheirBoxesTogether)
{
    const SScreenSettingsTable& table = Table(kScreenProgressBars);
    // The six boxes that drive the rules are on. 1012 and 1013 are 0 and still come out enabled,
    // since their own values have no part in their states.
    const std::map<int32_t, bool> allOn = States(
        table, {{{1743, 1}, {1744, 1}, {1732, 1}, {1745, 1}, {1746, 1}, {1737, 1}, {1012, 0}, {1013, 0}}, {}});
    EXPECT_EQ(allOn.size(), 18u);
    EXPECT_TRUE(std::all_of(allOn.begin(), allOn.end(), [](const auto& state) { return state.second; }));

    // Bar one off: its text, style pair and XP box go off; nothing of bar two does.
    const std::map<int32_t, bool> barOneOff =
        States(table, {{{1743, 1}, {1744, 1}, {1732, 0}, {1745, 1}, {1746, 0}, {1737, 1}}, {}});
    // Two boxes are cleared above, 1732 and 1746, and these seven controls go off while the other
    // eleven of the 18 stay on. The at() call throws on a number that has no state, so a control
    // lacking its rule cannot pass as disabled.
    for (int32_t id : {1735, 1008, 1754, 1755, 1012, 1009, 1738})
        EXPECT_FALSE(barOneOff.at(id)) << id;
    for (int32_t id : {1742, 1734, 1741, 1733, 1010, 1739, 1740, 1011, 1756, 1757, 1013})
        EXPECT_TRUE(barOneOff.at(id)) << id;

    // Values of controls that are off are still stored.
    CVYXScreenBase& screen = AddKindScreen(kScreenProgressBars, "Progress");
    CScreenSettingsExchange exchange(table, &screen);
    SScreenSettingsValues values;
    // Loading first fills the values from the screen, so the store below changes only the four set
    // by hand.
    exchange.Load(values, Language(kEnglish));
    // Clearing 1732 hides bar 900 and disables its settings. The next three values must still
    // arrive: 1754 as style 1, 1012 as the XP flag and 1008 as the bar's English text.
    values.m_aInts[1732] = 0;
    values.m_aInts[1754] = 1;
    values.m_aInts[1012] = 1;
    values.m_aTexts[1008] = "Copying";
    exchange.Store(values, Language(kEnglish));
    auto* bar = dynamic_cast<CVYXCtrlProgressBar*>(screen.FindControlByID(900));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(bar->m_nStyle, 1);
    EXPECT_TRUE(bar->m_bXPStyleBars);
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_PROGRESS_BAR_01"), "Copying");
}

// Each language keeps its own texts; a missing message shows empty and storing adds it.
TEST_F(ScreenSettingsExchangeTest, TextsStayWithTheirLanguage)
{
    const SScreenSettingsTable& table = Table(kScreenStaticText);
    CScreenSettingsExchange exchange(table, m_pScreen);
    SScreenSettingsValues values;
    exchange.Load(values, Language(kEnglish));
    values.m_aTexts[1084] = "English body";
    exchange.Store(values, Language(kEnglish));
    // The same values object is used again, so the German load has to replace the English text
    // left in it.
    exchange.Load(values, Language(kGerman));
    EXPECT_NE(values.m_aTexts[1084], "English body");
    values.m_aTexts[1084] = "Deutscher Text";
    exchange.Store(values, Language(kGerman));
    EXPECT_EQ(TextIn(*m_pScreen, kEnglish, "IDS_CTRL_STATICTEXT_BODY"), "English body");
    EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_CTRL_STATICTEXT_BODY"), "Deutscher Text");

    // Removes the heading message from the tables of both languages, so that no other table can
    // supply its text.
    for (auto& file : m_pScreen->GetLanguageFiles()) {
        auto& messages = file->m_aMessages;
        messages.erase(std::remove_if(messages.begin(), messages.end(),
                                      [](const CVYXMessageID& m) { return m.m_strID == "IDS_CTRL_HEADINGTEXT_BODY"; }),
                       messages.end());
    }
    // A leftover is planted here so that the empty text after the load proves that Load cleared
    // it.
    values.m_aTexts[1496] = "kept";
    exchange.Load(values, Language(kGerman));
    EXPECT_EQ(values.m_aTexts[1496], "");
    exchange.Store(values, Language(kGerman));
    // TextIn returns "<missing>" when there is no message, so an empty result shows that storing
    // has added one.
    EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_CTRL_HEADINGTEXT_BODY"), "");

    // Without a language the boxes keep what they show.
    values.m_aTexts[1084] = "typed";
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aTexts[1084], "typed");
}

TEST_F(ScreenSettingsExchangeTest, AMissingFixedControlIsSkipped)
{
    const SScreenSettingsTable& table = Table(kScreenStaticText);
    CScreenSettingsExchange exchange(table, m_pScreen);
    SScreenSettingsValues values;
    // First shows that box 1012 does follow control 300: hidden, it loads as 0. Otherwise the
    // unchanged value after the removal would prove nothing.
    m_pScreen->FindControlByID(300)->SetVisible(false);
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aInts[1012], 0);
    RemoveControl(*m_pScreen, 300);
    // With control 300 gone the load has no source for this value and must leave the 1 alone.
    // Storing it must not bring the control back.
    values.m_aInts[1012] = 1;
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aInts[1012], 1);
    exchange.Store(values, nullptr);
    EXPECT_EQ(m_pScreen->FindControlByID(300), nullptr);
}

TEST_F(ScreenSettingsExchangeTest, ValuesReachTheirFieldsAndFlags)
{
    // One setting to change: the screen kind, the control number of the field and the value to
    // store. The read function takes the result straight from the screen or its control, so Store
    // is checked without relying on Load.
    struct Case {
        int32_t type;
        int32_t field;
        int value;
        std::function<int(CVYXScreenBase&)> read;
    };
    using S = CVYXScreenBase&;
    const Case cases[] = {
        {kScreenListBox, 1886, 1, [](S s) { return Ctrl<CVYXCtrlListBox>(s, 1400)->m_nListType; }},
        {kScreenListBox, 1200, 1, [](S s) { return int(Ctrl<CVYXCtrlListBox>(s, 1400)->m_bSorted); }},
        {kScreenListBox, 1020, 1, [](S s) { return int(Ctrl<CVYXCtrlListBox>(s, 1400)->m_bMultiSelect); }},
        {kScreenListBox, 1012, 0, [](S s) { return int(Ctrl<CVYXCtrlBase>(s, 1400)->IsEnabled()); }},
        {kScreenInstallFolder, 1010, 0, [](S s) { return int(Ctrl<CVYXCtrlBase>(s, 801)->IsEnabled()); }},
        {kScreenInstallFolder, 1016, 0, [](S s) { return int(Ctrl<CVYXCtrlBase>(s, 110)->IsVisible()); }},
        {kScreenLicenseAgreement, 1728, 1, [](S s) { return dynamic_cast<CVYXScreenLicenseAgreement&>(s).m_nChecked; }},
        {kScreenLicenseAgreement, 1540, 1, [](S s) { return int(Ctrl<CVYXCtrlScrollingText>(s, 400)->m_bIsHTML); }},
        {kScreenScrollingText, 1543, 0, [](S s) { return Ctrl<CVYXCtrlScrollingText>(s, 400)->m_nSpecifyType; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case gets a new screen, so a flag changed by one case cannot influence the next.
        CVYXScreenBase& screen = AddKindScreen(c.type, "Case " + std::to_string(c.field));
        CScreenSettingsExchange exchange(Table(c.type), &screen);
        SScreenSettingsValues values;
        exchange.Load(values, nullptr);
        // Must come before the value is read, because indexing a map with an absent key inserts a
        // 0 that would look like a loaded value.
        ASSERT_EQ(values.m_aInts.count(c.field), 1u);
        // The value to store has to differ from the one a new screen starts with, or a store that
        // did nothing would pass.
        EXPECT_NE(values.m_aInts[c.field], c.value);
        values.m_aInts[c.field] = c.value;
        exchange.Store(values, nullptr);
        EXPECT_EQ(c.read(screen), c.value);
        // Loading into empty values makes sure the number comes from the screen and not from what
        // was just stored.
        SScreenSettingsValues again;
        exchange.Load(again, nullptr);
        EXPECT_EQ(again.m_aInts[c.field], c.value);
    }

    auto& install = dynamic_cast<CVYXScreenInstallFolder&>(AddKindScreen(kScreenInstallFolder, "Folder"));
    CScreenSettingsExchange exchange(Table(kScreenInstallFolder), &install);
    SScreenSettingsValues values;
    // The folder variable loads without a language because it belongs to the screen. A message
    // text would be left alone by the same call.
    exchange.Load(values, nullptr);
    EXPECT_EQ(values.m_aTexts[1018], "%AppFolder%");
    values.m_aTexts[1018] = "%Target%";
    exchange.Store(values, nullptr);
    EXPECT_EQ(install.m_strVariable, "%Target%");
}

TEST_F(ScreenSettingsExchangeTest, ScreenTextRule)
{
    const SScreenSettingsTable& table = Table(kScreenLicenseAgreement);
    // Value 0 of 1543 enables 1545 and 1047, value 1 enables 1084 and 1009, and the other pair is
    // off each time. The whole-map comparison also shows that this table rules no further
    // controls.
    EXPECT_EQ(States(table, {{{1543, 0}}, {}}),
              (std::map<int32_t, bool>{{1545, true}, {1047, true}, {1084, false}, {1009, false}}));
    EXPECT_EQ(States(table, {{{1543, 1}}, {}}),
              (std::map<int32_t, bool>{{1545, false}, {1047, false}, {1084, true}, {1009, true}}));
    // The flag belongs to the table of a kind and differs between these two, although both have
    // the field 1543.
    EXPECT_FALSE(table.m_bImportLikeBrowse);
    EXPECT_TRUE(Table(kScreenScrollingText).m_bImportLikeBrowse);
}
