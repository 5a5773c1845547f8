// The Style page's rows: the table as added, which rows a style lets the author edit, the offset
// summaries, the banner choice and the help topics.
#include "designer/style_grid_items.h"

#include "screens/style_data.h"

#include <gtest/gtest.h>

#include <set>

// Walks the table once in the order the rows were added, collecting ids as it goes, so a parent
// counts as known only if its row came earlier.
TEST(StyleGridItemsTest, FiftyRowsEachUnderAnEarlierRow)
{
    const auto& rows = CStyleGridItems::Rows();
    ASSERT_EQ(rows.size(), 50u);
    std::set<int> seen;
    for (const SStyleGridRow& row : rows) {
        SCOPED_TRACE(row.m_pszCaption);
        EXPECT_TRUE(seen.insert(row.m_nId).second) << "ids are unique";
        EXPECT_TRUE(row.m_nParent == CStyleGridItems::kGridRoot || seen.count(row.m_nParent))
            << "a parent is added before its children";
    }
    // Fifty unique ids with a smallest of 0 and a largest of 49 leave no gap, so the ids are
    // exactly 0 to 49. A row added with id 50 changes the count, this range and the null lookup
    // below.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 49);
    // Colours hang under "Use Custom Colors", fonts under "Use Custom Fonts", not the categories.
    EXPECT_EQ(CStyleGridItems::Find(16)->m_nParent, CStyleGridItems::kUseCustomColors);
    EXPECT_STREQ(CStyleGridItems::Find(16)->m_pszCaption, "3D Dark Shadow");
    EXPECT_EQ(CStyleGridItems::Find(23)->m_nParent, CStyleGridItems::kUseCustomFonts);
    EXPECT_EQ(CStyleGridItems::Find(40)->m_nParent, 38);
    // An id outside the table gives null. The lookups above use the result directly only because
    // their ids are in the table.
    EXPECT_EQ(CStyleGridItems::Find(50), nullptr);
}

// In the expected values -1 means the row has no such field: row 2 is a colour and no font, row 19
// a font and no colour, row 1 neither.
TEST(StyleGridItemsTest, FieldsOfTheRows)
{
    CStyleData style;
    const struct {
        int m_nId;
        int m_nColor;
        int m_nFont;
    } rows[] = {{2, kStyleTitleBannerBg, -1}, {5, kStyleTitleBannerText, -1}, {13, kStyleControlText, -1},
                {16, kStyle3DDarkShadow, -1},  {14, kStyleDisabledText, -1},    {19, -1, kStyleHeaderFont},
                {23, -1, kStyleControlFont},   {1, -1, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(CStyleGridItems::ColorIndexOf(row.m_nId), row.m_nColor) << row.m_nId;
        EXPECT_EQ(CStyleGridItems::FontIndexOf(row.m_nId), row.m_nFont) << row.m_nId;
    }
    // Addresses are compared, not values, because sides of an offset record can hold equal numbers
    // (the defaults below are 15 on each side) and a mix-up of left and bottom would go unseen.
    EXPECT_EQ(CStyleGridItems::NumberField(39, style), &style.m_aControlAreaOffsets[1].m_nLeft);
    EXPECT_EQ(CStyleGridItems::NumberField(47, style), &style.m_aControlAreaOffsets[2].m_nBottom);
    EXPECT_EQ(CStyleGridItems::NumberField(49, style), &style.m_nHeaderTextY);
    // Row 33 is the summary above rows 34 and 37 and holds no number itself, so there is nothing
    // to point at.
    EXPECT_EQ(CStyleGridItems::NumberField(33, style), nullptr);
    EXPECT_EQ(CStyleGridItems::ImageField(26, style), &style.m_strSideBannerImage);
    EXPECT_EQ(CStyleGridItems::BooleanField(28, style), &style.m_bBodyImageFill);
    EXPECT_EQ(CStyleGridItems::BooleanField(25, style), nullptr);
}

TEST(StyleGridItemsTest, EditableRowsFollowOverrideAndCustomFlags)
{
    CStyleData style;
    style.m_bCustomColors = false;
    style.m_bCustomFonts = true;
    for (const SStyleGridRow& row : CStyleGridItems::Rows()) {
        EXPECT_FALSE(CStyleGridItems::IsEditable(row.m_nId, false, style)) << "no override: " << row.m_nId;
        const bool colour = row.m_eKind == EStyleGridKind::kColor;
        // With custom colours off and custom fonts on, only the rows of kind kColor are locked.
        EXPECT_EQ(CStyleGridItems::IsEditable(row.m_nId, true, style), !colour) << row.m_nId;
    }
    style.m_bCustomColors = true;
    style.m_bCustomFonts = false;
    EXPECT_TRUE(CStyleGridItems::IsEditable(2, true, style));
    EXPECT_FALSE(CStyleGridItems::IsEditable(19, true, style));
    EXPECT_TRUE(CStyleGridItems::IsEditable(18, true, style)) << "the switch itself stays editable";
}

TEST(StyleGridItemsTest, SummariesAndBanner)
{
    CStyleData style;
    style.SetDefaults();
    EXPECT_EQ(CStyleGridItems::FormatSummary(style.m_aControlAreaOffsets[1]), "15, 15, 15, 15");
    *CStyleGridItems::NumberField(39, style) = 20;
    // The pointer from NumberField leads into the style itself: writing 20 through row 39 changes
    // the left side of record 1, the first number of the summary.
    EXPECT_EQ(CStyleGridItems::FormatSummary(style.m_aControlAreaOffsets[1]), "20, 15, 15, 15");
    style.m_aControlAreaOffsets[0].m_nBottom = -3;
    EXPECT_EQ(CStyleGridItems::FormatSummary(style.m_aControlAreaOffsets[0]), "15, 15, 15, -3");
    for (int id : {34, 37})
        EXPECT_EQ(CStyleGridItems::SummaryOf(id), 33);
    EXPECT_EQ(CStyleGridItems::SummaryOf(44), 43);
    // Row 48 lies under no summary, which -1 reports.
    EXPECT_EQ(CStyleGridItems::SummaryOf(48), -1);
    EXPECT_EQ(CStyleGridItems::OffsetRecordOf(38), 1);

    const int pairs[][2] = {{2, 0}, {1, 1}, {0, 2}};
    for (const auto& pair : pairs) {
        // The three banner styles map as 2 minus the style, so the same pairs check both
        // directions. The current value 7 must not show through for a known style.
        EXPECT_EQ(CStyleGridItems::BannerValueOf(pair[0], 7), pair[1]);
        EXPECT_EQ(CStyleGridItems::BannerStyleOf(pair[1]), pair[0]);
    }
    EXPECT_EQ(CStyleGridItems::BannerValueOf(5, 1), 1) << "another style keeps the choice";
}

TEST(StyleGridItemsTest, HelpTopics)
{
    EXPECT_EQ(CStyleGridItems::HelpTopic(true, 100), "THEME_PROPERTIES");
    EXPECT_EQ(CStyleGridItems::HelpTopic(false, 100), "STATIC_TEXT_STYLE");
    EXPECT_EQ(CStyleGridItems::HelpTopic(false, 155), "SCROLLING_TEXT_PROGRESS_STYLE");
    EXPECT_EQ(CStyleGridItems::HelpTopic(false, 170), "CUSTOM_STYLE");
    for (int type : {0, 99, 101, 175})
        EXPECT_EQ(CStyleGridItems::HelpTopic(false, type), "") << type;
}
