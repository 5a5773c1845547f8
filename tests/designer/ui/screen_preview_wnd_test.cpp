// The preview controls: the "Screen Preview" pane shows the posted screen in the client's window
// frame, pictures come from the cache once rendered, a screen gone before the show is handled
// shows nothing, and the dialogs' static control behaves the same, framed so that each edge shows.
#include "preview_ui_fixture.h"

#include "designer/ui/screen_preview_static.h"
#include "designer/ui/screen_preview_wnd.h"
#include "designer/ui/screen_thumbnail_renderer.h"
#include "foundation/embedded_font_list.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/raster_image.h"
#include "foundation/ui/pango_font_refresh.h"
#include "tests/foundation/font_test_files.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

// The thumbnail renderer, counting its renderings per screen.
class CCountingThumbnails : public IScreenPreviewRenderer {
public:
    void RenderScreen(CVYXScreenBase& screen, CRasterImage& image) override
    {
        ++m_Renders[screen.GetInstanceId()];
        m_Renderer.RenderScreen(screen, image);
    }
    std::map<uint64_t, int> m_Renders;
    CScreenThumbnailRenderer m_Renderer;
};

class ScreenPreviewWndTest : public PreviewUiFixture {
protected:
    void SetUp() override
    {
        PreviewUiFixture::SetUp();
        for (const char* name : {"Welcome", "Update Available"}) {
            m_aScreens.push_back(LoadGalleryScreen(name));
            ASSERT_NE(m_aScreens.back(), nullptr) << name;
            m_aScreens.back()->m_strName = name;
            m_document.m_aScreens.push_back(m_aScreens.back().get());
        }
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Screen Preview", wxDefaultPosition,
                               wxSize(300, 260));
        m_pPane = new CScreenPreviewWnd(m_pFrame);
        m_pPane->GetView().SetRenderer(&m_Renderer);
        m_pFrame->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame placed";
    }
    void TearDown() override
    {
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
        PreviewUiFixture::TearDown();
    }
    const CScreenPreviewCacheEntry* ShowInPane(CVYXScreenBase* screen)
    {
        m_pPane->PostShowScreen(screen);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the posted screen handled";
        return m_pPane->GetView().GetModel().GetCurrent();
    }

    std::vector<std::unique_ptr<CVYXScreenBase>> m_aScreens;
    CCountingThumbnails m_Renderer;
    wxFrame* m_pFrame = nullptr;
    CScreenPreviewWnd* m_pPane = nullptr;
};

// How far apart two pixels of the image are, summed over red, green and blue.
int ColourDistance(const wxImage& image, wxPoint a, wxPoint b)
{
    return std::abs(image.GetRed(a.x, a.y) - image.GetRed(b.x, b.y)) +
           std::abs(image.GetGreen(a.x, a.y) - image.GetGreen(b.x, b.y)) +
           std::abs(image.GetBlue(a.x, a.y) - image.GetBlue(b.x, b.y));
}

} // namespace

TEST_F(ScreenPreviewWndTest, ThePaneShowsTheScreenInItsWindowFrame)
{
    CVYXScreenBase* welcome = m_aScreens[0].get();
    m_pPane->PostShowScreen(welcome);
    // Posted: nothing yet.
    EXPECT_EQ(m_pPane->GetView().GetModel().GetCurrent(), nullptr);
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_pPane->GetView().GetModel().GetCurrent() != nullptr; }))
        << "the posted screen shown";
    const CScreenPreviewCacheEntry* entry = m_pPane->GetView().GetModel().GetCurrent();
    ASSERT_NE(entry, nullptr);
    // The whole window: frame and caption around the 497 x 362 screen.
    EXPECT_EQ(entry->m_nWidth, 503);
    EXPECT_EQ(entry->m_nHeight, 390);
    const uint8_t* caption = entry->m_Full.GetPixels() + (10 * 503 + 40) * 3;
    EXPECT_LT(caption[0], caption[2]); // the caption's blue
    UiTest::SaveScreenshot(m_pFrame, "screen_preview_pane");
}

TEST_F(ScreenPreviewWndTest, ThumbnailsComeFromTheCache)
{
    CVYXScreenBase* welcome = m_aScreens[0].get();
    CVYXScreenBase* available = m_aScreens[1].get();
    ASSERT_NE(ShowInPane(welcome), nullptr);
    ASSERT_NE(ShowInPane(available), nullptr);
    EXPECT_EQ(ShowInPane(nullptr), nullptr);
    EXPECT_EQ(ShowInPane(welcome)->m_nKey, welcome->GetInstanceId());
    EXPECT_EQ(m_Renderer.m_Renders[welcome->GetInstanceId()], 1);
    EXPECT_EQ(m_Renderer.m_Renders[available->GetInstanceId()], 1);

    // Removed between the post and its handling: nothing is shown.
    m_pPane->PostShowScreen(available);
    m_document.m_aScreens.pop_back();
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the posted screen handled";
    EXPECT_EQ(m_pPane->GetView().GetModel().GetCurrent(), nullptr);

    // After the cache is cleared the screen is rendered again.
    m_pPane->ClearCache();
    ASSERT_NE(ShowInPane(welcome), nullptr);
    EXPECT_EQ(m_Renderer.m_Renders[welcome->GetInstanceId()], 2);
}

TEST_F(ScreenPreviewWndTest, TheStaticControlOfDialogsShowsTheScreenItOwns)
{
    auto* dialog = new wxDialog(m_pFrame, wxID_ANY, "Gallery");
    auto* preview = new CScreenPreviewStatic(dialog, wxID_ANY, wxSize(260, 200));
    preview->GetView().SetRenderer(&m_Renderer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(preview, 1, wxEXPAND | wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    std::unique_ptr<CVYXScreenBase> own = LoadGalleryScreen("Welcome");
    preview->PostShowScreen(own.get(), SingleScreenFinder(own.get()));
    preview->PostShowScreen(own.get(), SingleScreenFinder(own.get()));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the posted screen handled";
    ASSERT_NE(preview->GetView().GetModel().GetCurrent(), nullptr);
    EXPECT_EQ(m_Renderer.m_Renders[own->GetInstanceId()], 1);
    EXPECT_FALSE(preview->AcceptsFocus());

    // Each edge of the box stands out from the dialog's face beside it, as a person sees it.
    ASSERT_TRUE(UiTest::WaitUntilPlaced(dialog)) << "the dialog placed";
    ASSERT_TRUE(UiTest::Repaint({dialog})) << "the dialog painted";
    const wxRect box = preview->GetScreenRect();
    const wxImage screen = UiTest::CaptureScreen(wxRect(box).Inflate(1));
    ASSERT_TRUE(screen.IsOk());
    const int right = box.width;
    const int bottom = box.height;
    const struct {
        const char* edge;
        wxPoint inside, outside;
    } edges[] = {
        {"left", {1, bottom / 2}, {0, bottom / 2}},
        {"top", {right / 2, 1}, {right / 2, 0}},
        {"right", {right, bottom / 2}, {right + 1, bottom / 2}},
        {"bottom", {right / 2, bottom}, {right / 2, bottom + 1}},
    };
    for (const auto& edge : edges)
        EXPECT_GT(ColourDistance(screen, edge.inside, edge.outside), 60) << edge.edge;
    dialog->Destroy();
}

// A screen whose fonts are embedded, in a family this machine lacks, is drawn with that family
// while the fonts are installed for the program, and with a substitute once they are removed.
TEST_F(ScreenPreviewWndTest, EmbeddedFontsInstalledForTheProgramDrawTheScreen)
{
    InstallPangoFontRefresh();
    CFontTestHome home("preview_embedded_font");
    const std::filesystem::path made = home.GetFolder() / "made.ttf";
    WriteRenamedFont(made, "Ravolin Embedded", 0);
    std::vector<std::unique_ptr<CQMTTFInfo>> stored;
    stored.push_back(std::make_unique<CQMTTFInfo>());
    stored.back()->m_strFaceName = "Ravolin Embedded";
    stored.back()->m_nWeight = 400;
    ASSERT_TRUE(ReadFileBytes(made, stored.back()->m_FontData));
    std::string bytes;
    CArchive store(bytes);
    store.WriteObjectList(stored);
    CEmbeddedFontList fonts;
    CArchive load{std::string_view(bytes)};
    fonts.Serialize(load);

    CVYXScreenBase* welcome = m_aScreens[0].get();
    welcome->m_Style.m_bCustomFonts = true;
    for (CQMFont& font : welcome->m_Style.m_aFonts)
        font.m_strFaceName = "Ravolin Embedded";
    auto render = [&] {
        m_pPane->ClearCache();
        const CScreenPreviewCacheEntry* entry = ShowInPane(welcome);
        EXPECT_NE(entry, nullptr);
        return entry ? std::string(reinterpret_cast<const char*>(entry->m_Full.GetPixels()),
                                   entry->m_Full.GetBufferSize())
                     : std::string();
    };
    const std::string substituted = render();

    ASSERT_TRUE(fonts.InstallTemporaryCopies((home.GetFolder() / "installed").string()));
    const std::string embedded = render();
    UiTest::SaveScreenshot(m_pFrame, "screen_preview_embedded_font");
    fonts.RemoveTemporaryCopies();
    const std::string removed = render();

    EXPECT_TRUE(embedded != substituted);
    EXPECT_TRUE(removed == substituted);
}
