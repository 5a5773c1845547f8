/*
 * These tests check the drawing helpers by geometry, result codes and window state. Small
 * generated pictures are saved as PNG and loaded back through CRasterImage, then split into
 * regions or handed to the layered painter, with magenta as the transparent colour for the
 * regions. The arrow shapes are compared as plain rectangles with no window involved, while the
 * labels, buttons and banner are placed in a shown frame. Tests that make a frame destroy it at
 * their end.
 */
#include "foundation/ui/bold_label.h"
#include "foundation/ui/drop_down_button.h"
#include "foundation/ui/font_label.h"
#include "foundation/ui/image_banner.h"
#include "foundation/ui/image_region.h"
#include "foundation/ui/layered_image_painter.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/raster_image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/sysopt.h>

namespace fs = std::filesystem;

namespace {

// Has to stay equal to the 255, 0, 255 that the test pictures are painted with, or no pixel would
// count as transparent.
const wxColour kMagenta(255, 0, 255);

// Saves a picture as PNG in the test's own folder; the path.
std::string WritePng(const wxImage& image, const std::string& name)
{
    const fs::path path = fs::path(UiTest::ConfigHome()) / name;
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG));
    return path.string();
}

// Magenta on the left half, blue on the right.
wxImage HalfMagenta(int width, int height)
{
    // For an odd width the extra column is blue: width 5 gives 2 magenta and 3 blue columns.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width / 2, height), 255, 0, 255);
    image.SetRGB(wxRect(width / 2, 0, width - width / 2, height), 0, 0, 200);
    return image;
}

} // namespace

TEST(BitmapToRegion, CoversExactlyThePixelsThatAreNotTheTransparentColour)
{
    // A 1-pixel checkerboard gives 5000 runs, past the batches in which runs are collected.
    wxImage board(100, 100);
    // Pixels with an odd x + y are magenta; the even ones must end up in the region.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            (x + y) % 2 ? board.SetRGB(x, y, 255, 0, 255) : board.SetRGB(x, y, 10, 20, 30);
    const wxRegion region = BitmapToRegion(wxBitmap(board), kMagenta);
    int wrong = 0;
    // Mismatches are counted and checked once, so that a broken region gives one failure instead
    // of up to 10,000.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            wrong += (region.Contains(x, y) == wxInRegion) != ((x + y) % 2 == 0);
    EXPECT_EQ(wrong, 0);

    wxImage blank(30, 20);
    blank.SetRGB(wxRect(0, 0, 30, 20), 255, 0, 255);
    // A picture that is transparent throughout and an invalid bitmap both give an empty region.
    EXPECT_TRUE(BitmapToRegion(wxBitmap(blank), kMagenta).IsEmpty());
    EXPECT_TRUE(BitmapToRegion(wxBitmap(), kMagenta).IsEmpty());
}

TEST(ImageRegion, SplitsAnImageIntoOpaqueAndTransparentPartsAtTheAskedSize)
{
    CRasterImage image;
    ASSERT_EQ(image.LoadFile(WritePng(HalfMagenta(20, 10), "half é.png")), kImageOk);
    CImageRegion regions;
    EXPECT_EQ(regions.GetOpaqueRegion(), nullptr);
    ASSERT_TRUE(regions.Create(image, nullptr, kMagenta));
    // Of the 20 columns, 0 to 9 are magenta and 10 to 19 blue, so the two boxes meet at x = 10
    // without overlapping.
    EXPECT_EQ(regions.GetOpaqueRegion()->GetBox(), wxRect(10, 0, 10, 10));
    EXPECT_EQ(regions.GetTransparentRegion()->GetBox(), wxRect(0, 0, 10, 10));

    // At twice the size the colour border moves from 10 to 20 and the last column from 19 to 39.
    // Creating again on the same object replaces the regions of the first call.
    const wxSize doubled(40, 20);
    ASSERT_TRUE(regions.Create(image, &doubled, kMagenta));
    const wxRect opaque = regions.GetOpaqueRegion()->GetBox();
    EXPECT_EQ(opaque.GetRight(), 39);
    EXPECT_NEAR(opaque.x, 20, 2); // the resampled edge may blend a pixel
    regions.Free();
    EXPECT_EQ(regions.GetOpaqueRegion(), nullptr);
    EXPECT_EQ(regions.GetTransparentRegion(), nullptr);

    // Nothing was ever loaded into this image, so there are no pixels to split.
    CRasterImage empty;
    EXPECT_FALSE(regions.Create(empty, nullptr, kMagenta));
}

TEST(LayeredImagePainter, RefusesInTheOrderOfItsCodesAndLeavesTheWindowAlone)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Layered", wxPoint(40, 40), wxSize(300, 200),
                              wxDEFAULT_FRAME_STYLE | wxFRAME_SHAPED);
    auto* panel = new wxPanel(frame);
    frame->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame placed";
    wxImage translucent(40, 30);
    // Without arguments this gives the image an alpha channel, which the per-pixel calls below
    // require. The left ten columns become fully transparent, the rest half transparent.
    translucent.SetAlpha();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            translucent.SetAlpha(x, y, x < 10 ? 0 : 128);
    CRasterImage withAlpha;
    ASSERT_EQ(withAlpha.LoadFile(WritePng(translucent, "alpha.png"), true), kImageOk);
    // The refusal and success checks below depend on a picture that kept its alpha, so the test
    // stops here if loading dropped it.
    ASSERT_EQ(withAlpha.GetBitsPerPixel(), 32);
    CRasterImage opaque;
    ASSERT_EQ(opaque.LoadFile(WritePng(HalfMagenta(40, 30), "opaque.png")), kImageOk);

    CLayeredImagePainter painter;
    // The picture is valid in this call and the next, so only the window can be the reason for the
    // refusal.
    EXPECT_EQ(painter.Paint(nullptr, &withAlpha), CLayeredImagePainter::kNoWindow);
    // A child window cannot be made see-through.
    EXPECT_EQ(painter.Paint(panel, &withAlpha), CLayeredImagePainter::kNotSupported);
    // Xvfb has no compositing manager; the toolkit's switch stands in for one.
    wxSystemOptions::SetOption("gtk.tlw.can-set-transparent", 1);
    const wxSize before = frame->GetClientSize();
    EXPECT_EQ(painter.Paint(frame, nullptr), CLayeredImagePainter::kNoImage);
    EXPECT_EQ(painter.Paint(frame, &opaque), CLayeredImagePainter::kNoAlpha);
    EXPECT_EQ(painter.PaintFile(frame, "/no/such/picture.png"), CLayeredImagePainter::kCannotLoad);
    // The size is compared after the three refusals on this frame and before the one call that
    // succeeds, since success resizes the frame.
    EXPECT_EQ(frame->GetClientSize(), before);
    EXPECT_EQ(painter.Paint(frame, &withAlpha), CLayeredImagePainter::kOk);
    // A top-level window's new size takes effect through the event loop, so it is waited for.
    EXPECT_TRUE(UiTest::WaitFor([frame] { return frame->GetClientSize() == wxSize(40, 30); })) << "the frame sized to the picture";
    EXPECT_EQ(frame->GetClientSize(), wxSize(40, 30));
    // The option holds for the whole process, so it is switched off again for the tests that run
    // later.
    wxSystemOptions::SetOption("gtk.tlw.can-set-transparent", 0);
    EXPECT_FALSE(CLayeredImagePainter::IsSupported(frame));
    frame->Destroy();
}

TEST(DropDownButton, ArrowRowsPointRightOrDownAndShiftWhenPressed)
{
    const wxRect button(0, 0, 100, 30);
    struct SCase {
        int style;
        bool pressed;
        std::vector<wxRect> rows;
    };
    // The right arrow has nine one-pixel rows that grow to 5 at y = 14 and shrink again, all
    // starting at x = 90; pressed, every row moves by one pixel both ways. The down arrow narrows
    // by one pixel on each side per row, from 9 wide at (88, 12) to 1 wide at (92, 16).
    std::vector<wxRect> right, rightPressed, down;
    const int lengths[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
    for (int i = 0; i < 9; ++i) {
        right.emplace_back(90, 10 + i, lengths[i], 1);
        rightPressed.emplace_back(91, 11 + i, lengths[i], 1);
    }
    for (int i = 0; i < 5; ++i)
        down.emplace_back(88 + i, 12 + i, 9 - 2 * i, 1);
    const SCase cases[] = {{CDropDownButton::kArrowRight, false, right},
                           {CDropDownButton::kArrowRight, true, rightPressed},
                           {CDropDownButton::kArrowDown, false, down}};
    for (const SCase& c : cases)
        EXPECT_EQ(CDropDownButton::ArrowRows(c.style, 15, button, c.pressed), c.rows) << c.style << c.pressed;
}

TEST(DecorativeWindows, LabelsButtonAndBannerAsAPersonSeesThem)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Decorations", wxPoint(30, 30), wxSize(520, 330));
    auto* panel = new wxPanel(frame);
    auto* plain = new wxStaticText(panel, wxID_ANY, "Plain label");
    auto* bold = new CBoldLabel(panel, wxID_ANY, "Bold label");
    auto* link = new CFontLabel(panel, wxID_ANY, "Underlined label");
    auto* menuButton = new CDropDownButton(panel, wxID_ANY, "&Tools");
    menuButton->SetBitmap(wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_BUTTON, wxSize(16, 16)));
    auto* downButton = new CDropDownButton(panel, wxID_ANY, "Insert");
    downButton->SetArrowStyle(CDropDownButton::kArrowDown);
    auto* banner = new CImageBanner(panel, wxID_ANY, wxDefaultPosition, wxSize(460, 150));
    banner->SetImagePath(TestSourceDir() + "/data/Data/splash.png");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The casts give the list one element type, without which the loop's braces would not compile.
    for (wxWindow* label : {static_cast<wxWindow*>(plain), static_cast<wxWindow*>(bold),
                            static_cast<wxWindow*>(link)})
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    row->Add(menuButton, 0, wxRIGHT, 8);
    row->Add(downButton, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 10);
    sizer->Add(banner, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    panel->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame placed";
    // The banner reads its picture when it first paints.
    EXPECT_TRUE(UiTest::WaitFor([banner] { return banner->IsLoaded(); }, std::chrono::seconds(10)))
        << "the banner painted with its picture";

    EXPECT_EQ(bold->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(link->GetFont().GetUnderlined());
    EXPECT_FALSE(plain->GetFont().GetUnderlined());
    EXPECT_TRUE(banner->IsLoaded());
    int clicks = 0;
    menuButton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    // The key event goes directly to the button, so no keyboard focus is needed, and its handlers
    // have run by the time the call returns. One key down must give exactly one click.
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    menuButton->ProcessWindowEvent(space);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UiTest::SaveScreenshot(frame, "image_banner").empty());

    // The banner holds a loaded picture at this point, so the last check shows that a failed load
    // does not leave the old one in place.
    banner->SetImagePath("/no/such/banner.png");
    // Negative check: the banner has painted again (and tried the missing file) and has no picture.
    EXPECT_TRUE(UiTest::Repaint({banner})) << "the banner painted again";
    EXPECT_FALSE(banner->IsLoaded());
    frame->Destroy();
}
