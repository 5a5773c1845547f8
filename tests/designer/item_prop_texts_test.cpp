// The texts of the item properties dialogs: ids formed with the number + 1, exchanged with the
// table of exactly the chosen language, empty boxes for missing messages, and line breaks.
#include "designer/item_prop_texts.h"
#include "foundation/line_ends.h"
#include "screens/vyx_screen_base.h"
#include "tests/designer/screen_props_fixture.h"

namespace {

class ItemPropTextsTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_pCombos = &AddKindScreen(kScreenComboBoxes, "Choices");
    }

    CVYXScreenBase* m_pCombos = nullptr;
};

} // namespace

TEST_F(ItemPropTextsTest, IdsAreFormedWithTheNumberPlusOne)
{
    EXPECT_EQ(CItemPropTexts::MessageID("IDS_CTRL_CHECK_BOX_%.2d", 0), "IDS_CTRL_CHECK_BOX_01");
    EXPECT_EQ(CItemPropTexts::MessageID("IDS_CTRL_CHECK_BOX_%02d", 31), "IDS_CTRL_CHECK_BOX_32");
    EXPECT_EQ(CItemPropTexts::MessageID("IDS_CTRL_COMBOBOX_%.2d_ITEMS", 3),
              "IDS_CTRL_COMBOBOX_04_ITEMS");
}

TEST_F(ItemPropTextsTest, EachLanguageKeepsItsOwnTexts)
{
    CItemPropTexts texts(m_pCombos, 1,
                         {"IDS_CTRL_STATICTEXT_LABEL_%.2d", "IDS_CTRL_COMBOBOX_%.2d_DEFAULT"});
    ASSERT_TRUE(texts.Store(Language(kEnglish), {"Colour:", "Red"}));
    ASSERT_TRUE(texts.Store(Language(kGerman), {"Farbe:", "Rot"}));
    EXPECT_EQ(TextIn(*m_pCombos, kEnglish, "IDS_CTRL_STATICTEXT_LABEL_02"), "Colour:");
    EXPECT_EQ(TextIn(*m_pCombos, kGerman, "IDS_CTRL_STATICTEXT_LABEL_02"), "Farbe:");
    EXPECT_EQ(TextIn(*m_pCombos, kGerman, "IDS_CTRL_COMBOBOX_02_DEFAULT"), "Rot");
    EXPECT_EQ(texts.Load(Language(kEnglish)), (std::vector<std::string>{"Colour:", "Red"}));
    // Loading makes the language's table the screen's current one.
    EXPECT_EQ(m_pCombos->GetLanguageSelector().GetCurrent()->m_Language.m_nPrimary, kEnglish);
}

TEST_F(ItemPropTextsTest, AMissingMessageShowsEmptyAndIsAddedOnStore)
{
    CItemPropTexts texts(m_pCombos, 0, {"IDS_NOT_THERE_%.2d"});
    EXPECT_EQ(texts.Load(Language(kGerman)), std::vector<std::string>{""});
    EXPECT_EQ(TextIn(*m_pCombos, kGerman, "IDS_NOT_THERE_01"), "<missing>");
    ASSERT_TRUE(texts.Store(Language(kGerman), {""}));
    EXPECT_EQ(TextIn(*m_pCombos, kGerman, "IDS_NOT_THERE_01"), "");
    EXPECT_EQ(TextIn(*m_pCombos, kEnglish, "IDS_NOT_THERE_01"), "<missing>");
}

// Nothing is read or written without a screen, a language, a table of that language (never the
// default table in its place) or a number.
TEST_F(ItemPropTextsTest, NoExchangeWithoutScreenLanguageTableOrNumber)
{
    const std::string before = Save("before.rv2");
    const CVYXLanguageMap* english = Language(kEnglish);
    CVYXLanguageMap french = *english;
    french.m_nPrimary = 12;
    french.m_aSecondary.clear();
    const std::vector<std::string> typed{"x"};
    const std::vector<std::string> patterns{"IDS_CTRL_STATICTEXT_LABEL_%.2d"};
    CItemPropTexts noScreen(nullptr, 0, patterns);
    CItemPropTexts noNumber(m_pCombos, -99, patterns);
    CItemPropTexts combos(m_pCombos, 0, patterns);
    EXPECT_FALSE(noScreen.Store(english, typed));
    EXPECT_FALSE(noNumber.Store(english, typed));
    EXPECT_FALSE(combos.Store(nullptr, typed));
    EXPECT_FALSE(combos.Store(&french, typed));
    EXPECT_FALSE(noNumber.Load(english).has_value());
    EXPECT_FALSE(combos.Load(&french).has_value());
    EXPECT_EQ(Save("after.rv2"), before);
}

TEST_F(ItemPropTextsTest, LineBreaksAreShownAsNewlinesAndStoredAsCrLf)
{
    CItemPropTexts texts(m_pCombos, 0, {"IDS_CTRL_COMBOBOX_%.2d_ITEMS"});
    ASSERT_TRUE(texts.Store(Language(kEnglish), {"Red\nGreen\nBlue"}));
    EXPECT_EQ(TextIn(*m_pCombos, kEnglish, "IDS_CTRL_COMBOBOX_01_ITEMS"), "Red\r\nGreen\r\nBlue");
    EXPECT_EQ(texts.Load(Language(kEnglish)), std::vector<std::string>{"Red\nGreen\nBlue"});

    // A text read from a file with lone line feeds is kept as it was while its box is unchanged.
    m_pCombos->GetLanguageSelector().SetText("IDS_CTRL_COMBOBOX_01_ITEMS", "a\nb\r\nc");
    const auto shown = texts.Load(Language(kEnglish));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, std::vector<std::string>{"a\nb\nc"});
    ASSERT_TRUE(texts.Store(Language(kEnglish), *shown));
    EXPECT_EQ(TextIn(*m_pCombos, kEnglish, "IDS_CTRL_COMBOBOX_01_ITEMS"), "a\nb\r\nc");

    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"\n", "\r\n"}, {"a\r\nb", "a\r\nb"}, {"\n\n", "\r\n\r\n"}, {"a\r", "a\r"},
    };
    for (const auto& [shownText, stored] : cases)
        EXPECT_EQ(LfToCrLf(shownText), stored) << shownText;
}
