// Images of a theme's style: in the theme's folder only when that folder is the file's parent,
// copying into it, and the project theme's images named by path when a screen takes its own style.
#include "designer/style_theme_images.h"

#include "screens/style_data.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

class StyleThemeImagesTest : public TempTree {};

TEST_F(StyleThemeImagesTest, InThemeFolderComparesWholeParts)
{
    const struct {
        const char* m_pszPath;
        const char* m_pszFolder;
        bool m_bIn;
    } cases[] = {
        {"/t/Foo/a.png", "/t/Foo", true},
        {"/t/Foo/a.png", "/t/Foo/", true},
        {"/t/foo/a.png", "/t/FOO", true},
        {"/t/Foo/./a.png", "/t/Foo", true},
        {"/t/Foo2/a.png", "/t/Foo", false},
        {"/t/Foo/sub/a.png", "/t/Foo", false},
        {"/t/a.png", "/t/Foo", false},
        {"/t/Foo", "/t/Foo", false},
        {"", "/t/Foo", false},
        {"/t/Foo/a.png", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStyleThemeImages::IsInThemeFolder(c.m_pszPath, c.m_pszFolder), c.m_bIn)
            << c.m_pszPath << " in " << c.m_pszFolder;
}

TEST_F(StyleThemeImagesTest, CopyIntoThemeFolder)
{
    Write("pics/top.png", "new");
    Write("Theme/top.png", "old");
    EXPECT_TRUE(CStyleThemeImages::CopyIntoThemeFolder(P("pics/top.png"), P("Theme")));
    EXPECT_EQ(Read("Theme/top.png"), "new");
    EXPECT_FALSE(CStyleThemeImages::CopyIntoThemeFolder(P("pics/missing.png"), P("Theme")));
    EXPECT_FALSE(CStyleThemeImages::CopyIntoThemeFolder(P("pics/top.png"), P("NoFolder")));
    EXPECT_FALSE(Exists("Theme/missing.png"));
}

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

TEST_F(StyleThemeImagesTest, ResolveInFolderForThePicture)
{
    Write("Theme/Banner.png", "x");
    CStyleData style;
    style.m_strTitleBannerImage = "banner.PNG";
    style.m_strSideBannerImage = "missing.png";
    style.m_strBodyImage = "";
    CStyleThemeImages::ResolveInFolder(style, P("Theme"));
    EXPECT_EQ(style.m_strTitleBannerImage, P("Theme/Banner.png"));
    EXPECT_EQ(style.m_strSideBannerImage, "missing.png");
    EXPECT_EQ(style.m_strBodyImage, "");
}
