// A theme's image files: which folder a file lies in, copying into a theme's folder, and a
// style's image names resolved there.
#include "screens/theme_image_files.h"

#include "screens/style_data.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// The tests work in a temporary tree: Write and Read take paths relative to its root, and P gives
// the full path for calls into the tested code.
class ThemeImageFilesTest : public TempTree {};

TEST_F(ThemeImageFilesTest, InFolderComparesWholeResolvedFolders)
{
    // The two names differ just in case, so this needs a file system that keeps them as two
    // folders.
    Write("Foo/a.png", "x");
    Write("foo/a.png", "x");
    fs::create_directory_symlink(m_root / "Foo", m_root / "Link");
    // "Foo2" shows that a common prefix is not enough, and "Foo/sub" that the file must lie
    // directly in the folder. Dots and a final slash are resolved before comparing.
    const struct {
        std::string m_strPath;
        std::string m_strFolder;
        bool m_bIn;
    } cases[] = {
        {"/t/Foo/a.png", "/t/Foo", true},
        {"/t/Foo/a.png", "/t/Foo/", true},
        {"/t/Foo/./a.png", "/t/Foo", true},
        {"/t/Foo/sub/../a.png", "/t/Foo", true},
        {"/t/Foo2/a.png", "/t/Foo", false},
        {"/t/Foo/sub/a.png", "/t/Foo", false},
        {"/t/a.png", "/t/Foo", false},
        {"/t/Foo", "/t/Foo", false},
        {"", "/t/Foo", false},
        {"/t/Foo/a.png", "", false},
        // Folders whose names differ in case are two folders here, existing or not.
        {"/t/foo/a.png", "/t/FOO", false},
        {P("foo/a.png"), P("Foo"), false},
        // A link to the folder is the folder.
        {P("Link/a.png"), P("Foo"), true},
        {P("Foo/a.png"), P("Link") + "/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CThemeImageFiles::IsInFolder(c.m_strPath, c.m_strFolder), c.m_bIn)
            << c.m_strPath << " in " << c.m_strFolder;
    EXPECT_TRUE(CThemeImageFiles::SameFolder(m_root / "Link", m_root / "Foo"));
    // An empty path names no folder, so it does not even equal itself.
    EXPECT_FALSE(CThemeImageFiles::SameFolder("", ""));
}

TEST_F(ThemeImageFilesTest, CopyIntoFolder)
{
    Write("pics/top.png", "new");
    Write("Theme/top.png", "old");
    EXPECT_TRUE(CThemeImageFiles::CopyIntoFolder(P("pics/top.png"), P("Theme")));
    EXPECT_EQ(Read("Theme/top.png"), "new");
    // The failures are a missing source, a missing target folder, which is not created, and two
    // sources that name a folder instead of a file.
    EXPECT_FALSE(CThemeImageFiles::CopyIntoFolder(P("pics/missing.png"), P("Theme")));
    EXPECT_FALSE(CThemeImageFiles::CopyIntoFolder(P("pics/top.png"), P("NoFolder")));
    EXPECT_FALSE(CThemeImageFiles::CopyIntoFolder(P("pics") + "/", P("Theme")));
    EXPECT_FALSE(CThemeImageFiles::CopyIntoFolder(P("pics/.."), P("Theme")));
    EXPECT_FALSE(Exists("Theme/missing.png"));
    // The one entry is the replaced "top.png", so the failed copies left nothing behind.
    EXPECT_EQ(CountEntries("Theme"), 1u);
}

TEST_F(ThemeImageFilesTest, ResolveInFolder)
{
    Write("Theme/Banner.png", "x");
    // A folder with an image's name: the name matches, but it must not be taken for the file.
    fs::create_directories(m_root / "Theme/side.png");
    CStyleData style;
    style.m_strTitleBannerImage = "banner.PNG";
    style.m_strSideBannerImage = "side.png";
    style.m_strBodyImage = "";
    CThemeImageFiles::ResolveInFolder(style, P("Theme"));
    EXPECT_EQ(style.m_strTitleBannerImage, P("Theme/Banner.png")) << "letter case ignored";
    EXPECT_EQ(style.m_strSideBannerImage, "side.png") << "a folder is no image";
    EXPECT_EQ(style.m_strBodyImage, "");

    // Without a folder there is nothing to search, and the name must come back unchanged.
    style.m_strSideBannerImage = "missing.png";
    CThemeImageFiles::ResolveInFolder(style, "");
    EXPECT_EQ(style.m_strSideBannerImage, "missing.png") << "no folder: names stay";
}
