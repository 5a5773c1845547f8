// A shown screen's style images: resolved in the project theme, prepared into this process's
// preview folder (whose earlier copies go, and nothing else), loaded by banner style, and drawn
// where the screen's painting puts them.
#include "screen_ui_fixture.h"

#include "foundation/ui/simple_image_painter.h"
#include "screens/preview_folder.h"
#include "screens/ui/screen_thumbnail.h"
#include "screens/ui/style_images.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <wx/image.h>

namespace fs = std::filesystem;

class StyleImagesTest : public ScreenUiFixture {
protected:
    fs::path ProcessFolder() const
    {
        return m_TempFolder / CPreviewFolder::kFolderName / std::to_string(getpid());
    }
};

TEST_F(StyleImagesTest, PreparesIntoTheProcessPreviewFolderAndLoadsByBannerStyle)
{
    EXPECT_EQ(CScreenStyleImages::PreviewFolder(&m_document), ProcessFolder().string());
    fs::create_directories(ProcessFolder() / "folder.jpg");
    for (const char* name : {"QMIMG1.JPG", "old.bmp", "notes.txt"})
        std::ofstream(ProcessFolder() / name) << "x";

    std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen("Static Text");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_nBannerStyle, kBannerTop);
    ASSERT_FALSE(screen->m_Style.m_strTitleBannerImage.empty());
    CScreenStyleImages images;
    images.LoadStyleImages(*screen);
    EXPECT_TRUE(images.Images().pTitleBanner->IsLoaded());
    EXPECT_FALSE(images.Images().pSideBanner->IsLoaded());
    EXPECT_FALSE(images.Images().pBody->IsLoaded());
    // Earlier prepared copies went; what is not a prepared copy stayed.
    EXPECT_FALSE(fs::exists(ProcessFolder() / "old.bmp"));
    EXPECT_TRUE(fs::exists(ProcessFolder() / "notes.txt"));
    EXPECT_TRUE(fs::is_directory(ProcessFolder() / "folder.jpg"));
    // The theme's PNG banner became a BMP copy.
    EXPECT_TRUE(fs::exists(ProcessFolder() / "QMIMG1.BMP"));

    screen->m_nBannerStyle = kBannerSide;
    screen->m_Style.m_strBodyImage = "missing picture.png";
    images.LoadStyleImages(*screen);
    EXPECT_FALSE(images.Images().pTitleBanner->IsLoaded());
    EXPECT_TRUE(images.Images().pSideBanner->IsLoaded());
    EXPECT_FALSE(images.Images().pBody->IsLoaded());

    images.FreeStyleImages();
    EXPECT_FALSE(images.Images().pSideBanner->IsLoaded());
}

// The title banner is drawn with its right edge at the banner's, over the banner's fill.
TEST_F(StyleImagesTest, TitleBannerIsPaintedAtTheBannersRightEdge)
{
    std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen("Scrolling Text");
    ASSERT_NE(screen, nullptr);
    CScreenStyleImages images;
    images.LoadStyleImages(*screen);
    const CSimpleImage& banner = *images.Images().pTitleBanner;
    ASSERT_TRUE(banner.IsLoaded());
    const wxImage expected = CSimpleImagePainter::ToWxImage(banner.GetImage());
    const wxImage painted = CScreenThumbnail::Paint(*screen).ConvertToImage();
    const int left = 497 - static_cast<int>(banner.GetWidth());
    ASSERT_GE(left, 0);
    int compared = 0;
    for (int y = 0; y < expected.GetHeight() && y < 61; y += 3) {
        for (int x = 0; x < expected.GetWidth(); x += 3) {
            ++compared;
            EXPECT_EQ(painted.GetRed(left + x, y), expected.GetRed(x, y)) << x << "," << y;
            EXPECT_EQ(painted.GetBlue(left + x, y), expected.GetBlue(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(compared, 100);
}
