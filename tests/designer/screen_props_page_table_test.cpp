// The pages of the "Screen Properties" sheet by screen kind, and their help topics.
#include "designer/screen_props_page_table.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

namespace {
using P = EScreenPropsPage;
}

TEST(ScreenPropsPageTable, EveryKindGetsItsPagesInTabOrder)
{
    // The two usual page lists differ only in their second page, the Attributes page.
    const std::vector<P> navigation = {P::kSettings, P::kAttributesNavBtns, P::kStyle, P::kActions};
    const std::vector<P> progress = {P::kSettings, P::kAttributesProgress, P::kStyle, P::kActions};
    // Pages are compared as whole vectors, so a page in the wrong place fails just like a missing
    // one. Select Packages has its own list because it lacks the Settings page but keeps the other
    // three navigation pages.
    struct {
        int32_t type;
        std::vector<P> pages;
        const char* actions;
        const char* attributes;
    } const cases[] = {
        {kScreenStaticText, navigation, "STATIC_TEXT_ACTIONS", "STATIC_TEXT_ATTRIBUTES"},
        {kScreenInstallFolder, navigation, "SELECT_INSTALL_FOLDER_ACTIONS", "SELECT_INSTALL_FOLDER_ATTRIBUTES"},
        {kScreenEditFields, navigation, "EDIT_FIELD_ACTIONS", "EDIT_FIELD_ATTRIBUTES"},
        {kScreenProgressBars, progress, "PROGRESS_BARS_ACTIONS", "PROGRESS_BARS_ATTRIBUTES"},
        {kScreenSelectPackages, {P::kAttributesNavBtns, P::kStyle, P::kActions}, "SELECT_PACKAGES_ACTIONS",
         "SELECT_PACKAGES_ATTRIBUTES"},
        {kScreenScrollingTextProgress, progress, "SCROLLING_TEXT_PROGRESS_ACTIONS",
         "SCROLLING_TEXT_PROGRESS_ATTRIBUTES"},
        {kScreenCustom, navigation, "CUSTOM_ACTIONS", "CUSTOM_ATTRIBUTES"},
        // Outside the table: no settings and no Attributes page, the events under their own topic.
        {99, {P::kStyle, P::kActions}, "SCREEN_EVENTS", ""},
        {171, {P::kStyle, P::kActions}, "SCREEN_EVENTS", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CScreenPropsPageTable::PagesFor(c.type), c.pages);
        EXPECT_EQ(CScreenPropsPageTable::ActionsHelpKey(c.type), c.actions);
        EXPECT_EQ(CScreenPropsPageTable::AttributesHelpTopic(c.type), c.attributes);
    }
}

// Steps through the codes by five, 100, 105 and so on up to 170, which makes 15 kinds.
TEST(ScreenPropsPageTable, EveryCodeFrom100To170IsAKindAndOnlyTwoAreProgressKinds)
{
    int progressKinds = 0;
    for (int32_t type = 100; type <= 170; type += 5) {
        EXPECT_TRUE(CScreenPropsPageTable::IsKnownType(type)) << type;
        // Counting the progress kinds over the whole range catches an additional kind being
        // treated as one, which checking the two expected kinds alone would miss.
        progressKinds += CScreenPropsPageTable::IsProgressKind(type) ? 1 : 0;
    }
    EXPECT_EQ(progressKinds, 2);
    // 102 lies inside the range but between two steps, so a plain check against 100 and 170 would
    // wrongly accept it.
    EXPECT_FALSE(CScreenPropsPageTable::IsKnownType(102));
}
