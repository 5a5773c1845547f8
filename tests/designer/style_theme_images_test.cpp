// The project theme's images named by path when a screen takes its own style.
#include "designer/style_theme_images.h"

#include "screens/style_data.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

class StyleThemeImagesTest : public TempTree {};

TEST_F(StyleThemeImagesTest, NameThemeImagesOnlyForBareMissingNames)
{
    Write("prog/shipped.png", "in the program folder");
    Write("elsewhere/own.png", "x");
    CStyleData style;
    style.m_strTitleBannerImage = "banner.png";      // bare, missing: the theme's
    style.m_strSideBannerImage = "shipped.png";      // found from the program folder: kept
    style.m_strBodyImage = P("elsewhere/own.png");   // a path: kept
    CStyleThemeImages::NameThemeImages(style, P("prog"), P("Themes/Blue"));
    EXPECT_EQ(style.m_strTitleBannerImage, P("Themes/Blue") + "/banner.png");
    EXPECT_EQ(style.m_strSideBannerImage, "shipped.png");
    EXPECT_EQ(style.m_strBodyImage, P("elsewhere/own.png"));

    style.m_strBodyImage = "sub\\body.png";
    style.m_strSideBannerImage = "";
    CStyleThemeImages::NameThemeImages(style, P("prog"), P("Themes/Blue"));
    EXPECT_EQ(style.m_strBodyImage, "sub\\body.png") << "a name with a folder part is kept";
    EXPECT_EQ(style.m_strSideBannerImage, "");
}
