/*
 * Font descriptions are turned into a wxFont and back and must compare equal; a loaded picture is
 * drawn into a memory bitmap whose pixels are then read. No window is shown.
 */
#include "foundation/qm_font.h"
#include "foundation/simple_image.h"
#include "foundation/ui/qm_font_wx.h"
#include "foundation/ui/simple_image_painter.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/sample_font.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

TEST(QMFontWx, DescriptionRoundTripsThroughWxFont)
{
    for (int32_t height : {-8, -13, -16, -21, -48}) {
        CQMFont font = SampleFont();
        font.m_nHeight = height;
        wxFont made;
        ASSERT_TRUE(CQMFontWx::CreateGdiFont(font, &made));
        EXPECT_EQ(made.GetFaceName(), "DejaVu Serif");
        CQMFont back;
        // These two start out equal to the original's, so they can only spoil the comparison if
        // SetFromFont changes them.
        back.m_bAntiAlias = font.m_bAntiAlias;
        back.m_nCharSet = font.m_nCharSet;
        CQMFontWx::SetFromFont(back, made);
        EXPECT_TRUE(back == font) << height << " came back as " << back.m_nHeight << " "
                                  << back.m_nWeight << " " << int(back.m_nCharSet);
    }
    EXPECT_FALSE(CQMFontWx::CreateGdiFont(SampleFont(), nullptr));
}

TEST(SimpleImagePainter, DrawsTheLoadedPicturesPixelsAndGivesTheResultCodes)
{
    CSimpleImage image;
    wxBitmap target(40, 30);
    wxMemoryDC dc(target);
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 0, 0), kSimpleImageDrawNotLoaded);

    const CScratchFolder scratch("paint \xC3\xA9");
    const std::string path = scratch.PathOf("picture.bmp");
    wxImage source(20, 10);
    source.SetRGB(wxRect(0, 0, 20, 10), 200, 30, 40);
    // Repaints the right half, leaving columns 0 to 9 red and 10 to 19 green.
    source.SetRGB(wxRect(10, 0, 10, 10), 10, 220, 90);
    ASSERT_TRUE(source.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP));
    ASSERT_EQ(image.LoadFile(path), 0);

    EXPECT_EQ(CSimpleImagePainter::Draw(image, nullptr, 0, 0), kSimpleImageDrawNoDc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 5, 5), 0);
    // From column 10 of the picture: only its green half lands, at (30, 5).
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 30, 5, 10, 0), 0);
    // Column 20 is one past the picture's last column, 19.
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 0, 0, 20, 0), kImageBadArgument);
    // The bitmap is released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    // Drawn at (5, 5), the picture's pixel (1, 1) lands here and (11, 1) at (16, 6). Pixel (31, 6)
    // belongs to the second drawing, and (3, 3) was never drawn over.
    EXPECT_EQ(drawn.GetRed(6, 6), 200);
    EXPECT_EQ(drawn.GetGreen(16, 6), 220);
    EXPECT_EQ(drawn.GetGreen(31, 6), 220);
    EXPECT_EQ(drawn.GetRed(3, 3), 255);
}
