// The preview controls' cache of screen pictures: a screen shown before is not rendered again, a
// null screen empties the picture but keeps the cache, the shrunk copy is always made from the
// full picture, at most 64 pictures are kept (the least recently shown goes first), and a screen
// is found through its owner when the show is handled.
#include "designer/screen_finder.h"
#include "designer/screen_preview_model.h"
#include "designer/screen_preview_renderer.h"
#include "foundation/raster_image.h"
#include "screens/vyx_screen_static_text.h"
#include "tests/screens/fake_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace {

// Renders a picture of the given size whose pixels vary, so that scaling shows where a copy was
// made from; counts its renderings per screen.
class CCountingRenderer : public IScreenPreviewRenderer {
public:
    void RenderScreen(CVYXScreenBase& screen, CRasterImage& image) override
    {
        ++m_nRenders;
        ++m_Renders[screen.GetInstanceId()];
        image.FreePixels();
        if (m_Size.cx <= 0)
            return;
        image.Allocate(static_cast<uint32_t>(m_Size.cx), static_cast<uint32_t>(m_Size.cy), 24);
        uint8_t* pixels = image.GetPixels();
        for (size_t i = 0; i < image.GetBufferSize(); ++i)
            pixels[i] = static_cast<uint8_t>((i * 7 + i / 97) & 0xFF);
    }

    CSize m_Size{503, 390};
    int m_nRenders = 0;
    std::map<uint64_t, int> m_Renders;
};

class ScreenPreviewModelTest : public testing::Test {
protected:
    CVYXScreenBase* AddScreen()
    {
        m_aScreens.push_back(std::make_unique<CVYXScreenStaticText>());
        m_aScreens.back()->SetDocument(&m_document);
        m_document.m_aScreens.push_back(m_aScreens.back().get());
        return m_aScreens.back().get();
    }
    void Show(const CVYXScreenBase* screen)
    {
        m_Model.ShowScreen(screen ? screen->GetInstanceId() : 0, ProjectScreenFinder(&m_document), m_Renderer);
    }
    static bool SamePixels(const CRasterImage& a, const CRasterImage& b)
    {
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::memcmp(a.GetPixels(), b.GetPixels(), a.GetBufferSize()) == 0;
    }

    CFakeDocument m_document;
    std::vector<std::unique_ptr<CVYXScreenBase>> m_aScreens;
    CCountingRenderer m_Renderer;
    CScreenPreviewModel m_Model;
};

} // namespace

TEST_F(ScreenPreviewModelTest, ACachedScreenIsShownWithoutRenderingAndNullKeepsTheCache)
{
    CVYXScreenBase* first = AddScreen();
    CVYXScreenBase* second = AddScreen();
    Show(first);
    ASSERT_NE(m_Model.GetCurrent(), nullptr);
    EXPECT_EQ(m_Model.GetCurrent()->m_nKey, first->GetInstanceId());
    EXPECT_EQ(m_Model.GetCurrent()->m_nWidth, 503);
    EXPECT_EQ(m_Model.GetCurrent()->m_nHeight, 390);
    Show(second);
    Show(nullptr);
    EXPECT_EQ(m_Model.GetCurrent(), nullptr);
    EXPECT_FALSE(m_Model.PreparePicture({300, 300}));
    EXPECT_EQ(m_Model.GetCache().GetCount(), 2u);

    Show(first);
    Show(second);
    EXPECT_EQ(m_Renderer.m_nRenders, 2);
    EXPECT_EQ(m_Model.GetCurrent()->m_nKey, second->GetInstanceId());

    // Cleared, the next show renders anew.
    m_Model.ClearCache();
    EXPECT_EQ(m_Model.GetCurrent(), nullptr);
    EXPECT_EQ(m_Model.GetCache().GetCount(), 0u);
    Show(second);
    EXPECT_EQ(m_Renderer.m_Renders[second->GetInstanceId()], 2);
}

TEST_F(ScreenPreviewModelTest, AScreenThatHasGoneOrYieldsNoPixelsShowsNothing)
{
    CVYXScreenBase* screen = AddScreen();
    Show(screen);
    // Removed from its list (Undo, Redo or Remove): even its kept picture is not shown.
    m_document.m_aScreens.clear();
    Show(screen);
    EXPECT_EQ(m_Model.GetCurrent(), nullptr);
    EXPECT_EQ(m_Renderer.m_nRenders, 1);

    CVYXScreenBase* blank = AddScreen();
    m_Renderer.m_Size = {0, 0};
    Show(blank);
    EXPECT_EQ(m_Model.GetCurrent(), nullptr);
    EXPECT_FALSE(m_Model.GetCache().Contains(blank->GetInstanceId()));
    // The next show of the screen tries again.
    m_Renderer.m_Size = {40, 30};
    Show(blank);
    ASSERT_NE(m_Model.GetCurrent(), nullptr);
    EXPECT_EQ(m_Renderer.m_Renders[blank->GetInstanceId()], 2);
}

TEST_F(ScreenPreviewModelTest, ResizingRescalesFromTheFullPicture)
{
    Show(AddScreen());
    const auto large = m_Model.PreparePicture({400, 320});
    ASSERT_TRUE(large.has_value());
    // 390 / 503 -> 77 % (310 / 390 -> 79 %): (503 + 1) x 77 / 100 by (390 + 1) x 77 / 100.
    EXPECT_EQ(large->image->GetWidth(), 388u);
    EXPECT_EQ(large->image->GetHeight(), 301u);
    // The same size again: the same copy.
    EXPECT_EQ(m_Model.PreparePicture({400, 320})->image, large->image);

    const auto small = m_Model.PreparePicture({200, 160});
    ASSERT_TRUE(small.has_value());
    CRasterImage fromFull;
    ASSERT_EQ(fromFull.ResizeFrom(m_Model.GetCurrent()->m_Full, small->image->GetWidth(),
                                  small->image->GetHeight(), CScreenPreviewCacheEntry::kResizeMode),
              kImageOk);
    EXPECT_TRUE(SamePixels(*small->image, fromFull));
    EXPECT_EQ(m_Model.GetCurrent()->m_nLastDrawnWidth,
              static_cast<int32_t>(small->image->GetWidth()));

    // A picture that fits is drawn as it is.
    const auto full = m_Model.PreparePicture({600, 500});
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(SamePixels(*full->image, m_Model.GetCurrent()->m_Full));
    EXPECT_EQ(full->at, (CPoint{48, 55}));
}

TEST_F(ScreenPreviewModelTest, TheSixtyFifthPictureDropsTheLeastRecentlyShown)
{
    m_Renderer.m_Size = {4, 3};
    std::vector<CVYXScreenBase*> screens;
    for (size_t i = 0; i < CScreenPreviewCache::kMaxEntries + 1; ++i)
        screens.push_back(AddScreen());
    for (size_t i = 0; i < CScreenPreviewCache::kMaxEntries; ++i)
        Show(screens[i]);
    // The first is shown again: the second is now the least recently shown.
    Show(screens[0]);
    Show(screens.back());
    EXPECT_EQ(m_Model.GetCache().GetCount(), CScreenPreviewCache::kMaxEntries);
    EXPECT_TRUE(m_Model.GetCache().Contains(screens[0]->GetInstanceId()));
    EXPECT_FALSE(m_Model.GetCache().Contains(screens[1]->GetInstanceId()));
    EXPECT_TRUE(m_Model.GetCache().Contains(screens[2]->GetInstanceId()));
    EXPECT_EQ(m_Renderer.m_nRenders, 65);
    Show(screens[1]);
    EXPECT_EQ(m_Renderer.m_nRenders, 66);
}

TEST_F(ScreenPreviewModelTest, ANewScreenAtAFreedAddressIsRenderedAnew)
{
    alignas(CVYXScreenStaticText) unsigned char storage[sizeof(CVYXScreenStaticText)];
    auto* first = new (storage) CVYXScreenStaticText;
    m_document.m_aScreens = {first};
    const uint64_t firstId = first->GetInstanceId();
    Show(first);
    first->~CVYXScreenStaticText();

    auto* second = new (storage) CVYXScreenStaticText;
    m_document.m_aScreens = {second};
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_NE(second->GetInstanceId(), firstId);
    Show(second);
    EXPECT_EQ(m_Renderer.m_nRenders, 2);
    ASSERT_NE(m_Model.GetCurrent(), nullptr);
    EXPECT_EQ(m_Model.GetCurrent()->m_nKey, second->GetInstanceId());
    second->~CVYXScreenStaticText();
    m_document.m_aScreens.clear();
}

TEST(ScreenFinderTest, FindsByInstanceIdThroughTheOwner)
{
    CFakeDocument document;
    CVYXScreenStaticText a;
    a.SetDocument(&document);
    CVYXScreenStaticText b;
    b.SetDocument(&document);
    document.m_aScreens = {&a, &b};
    EXPECT_EQ(ProjectScreenFinder(&document)(b.GetInstanceId()), &b);
    EXPECT_EQ(ProjectScreenFinder(&document)(0), nullptr);
    EXPECT_EQ(SingleScreenFinder(&a)(a.GetInstanceId()), &a);
    EXPECT_EQ(SingleScreenFinder(&a)(b.GetInstanceId()), nullptr);
    // Gone from its owner: not found.
    document.m_aScreens.clear();
    EXPECT_EQ(ProjectScreenFinder(&document)(a.GetInstanceId()), nullptr);
}
