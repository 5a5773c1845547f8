/*
 * Checks that a font description survives the trip through a wxFont and through the font dialog,
 * and that a loaded picture is drawn with the right pixels and result codes. The font tests share
 * one sample whose fields differ from plain defaults, so a dropped field shows up as an
 * inequality. The painter test draws into a memory bitmap and reads single pixels back.
 */
#include "foundation/notifier.h"
#include "foundation/qm_font.h"
#include "foundation/simple_image.h"
#include "shell/ui/qm_font_dialog.h"
#include "shell/ui/qm_font_wx.h"
#include "shell/ui/simple_image_painter.h"
#include "tests/shell/ui/harness/ui_test_support.h"
#include "tests/support/recording_notifier.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>

namespace {

CQMFont SampleFont()
{
    CQMFont font;
    font.m_strFaceName = "DejaVu Serif";
    font.m_nHeight = -21;
    font.m_nWeight = 700;
    font.m_bItalic = 1;
    font.m_bUnderline = 1;
    font.m_nCharSet = 204;
    return font;
}

} // namespace

TEST(QMFontWx, DescriptionRoundTripsThroughWxFont)
{
    for (int32_t height : {-8, -13, -16, -21, -48}) {
        CQMFont font = SampleFont();
        font.m_nHeight = height;
        wxFont made;
        ASSERT_TRUE(CQMFontWx::CreateGdiFont(font, &made));
        EXPECT_EQ(made.GetFaceName(), "DejaVu Serif");
        CQMFont back;
        // These two are copied over beforehand, so the comparison does not depend on SetFromFont
        // recovering them from the wxFont.
        back.m_bAntiAlias = font.m_bAntiAlias;
        back.m_nCharSet = font.m_nCharSet;
        CQMFontWx::SetFromFont(back, made);
        EXPECT_TRUE(back == font) << height << " came back as " << back.m_nHeight << " "
                                  << back.m_nWeight << " " << int(back.m_nCharSet);
    }
    EXPECT_FALSE(CQMFontWx::CreateGdiFont(SampleFont(), nullptr));
}

TEST(QMFontDialog, ShowsTheDescriptionAndHandsBackTheEditedCopyOnOk)
{
    CRecordingNotifier notices;
    const ScopedService<INotifier> noticesScope(notices);
    const CQMFont original = SampleFont();
    auto* dialog = new CQMFontDialog(nullptr, original);
    dialog->TransferDataToWindow();
    dialog->Show();
    UiTest::PumpEvents(std::chrono::milliseconds(200));
    EXPECT_EQ(dialog->GetFaceList()->GetStringSelection(), "DejaVu Serif");
    // The height of 21 pixels is 21 * 72 / 96 = 15.75 points at 96 DPI, shown as 15.
    EXPECT_EQ(dialog->GetSizeBox()->GetValue(), "15");
    UiTest::SaveScreenshot(dialog, "qm_font_dialog");

    // Unchanged controls give the same description back, pixel height included.
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    // Recomputing from the shown 15 points would give 20 pixels, so an untouched size must keep
    // the original 21.
    EXPECT_TRUE(dialog->GetFont() == original);

    dialog->GetSizeBox()->SetValue("abc");
    EXPECT_FALSE(dialog->TransferDataFromWindow());
    ASSERT_EQ(notices.m_shown.size(), 1u);
    EXPECT_EQ(notices.m_shown[0], "Font: Size must be between 1 and 1638 points.");
    // Refused input leaves the description as it was.
    EXPECT_TRUE(dialog->GetFont() == original);

    dialog->GetSizeBox()->SetValue("12");
    dialog->GetFaceList()->SetStringSelection("DejaVu Sans");
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    // 12 points at 96 DPI are 12 * 96 / 72 = 16 pixels; the sign stays negative.
    EXPECT_EQ(dialog->GetFont().m_nHeight, -16);
    EXPECT_EQ(dialog->GetFont().m_strFaceName, "DejaVu Sans");
    EXPECT_EQ(dialog->GetFont().m_nCharSet, 204);
    EXPECT_EQ(dialog->GetFont().m_nWeight, 700);
    dialog->Destroy();
    UiTest::PumpEvents();
}

TEST(QMFontDialog, AntiAliasCanBeHidden)
{
    // The dialog itself is not shown; IsShown reports the check box's own flag, whatever its
    // parents' state.
    CQMFontDialog dialog(nullptr, SampleFont(), false);
    bool shown = false;
    for (wxWindow* child : dialog.GetChildren())
        for (wxWindow* inner : child->GetChildren())
            if (auto* box = dynamic_cast<wxCheckBox*>(inner); box && box->GetLabel() == "Anti-alias")
                shown = box->IsShown();
    EXPECT_FALSE(shown);
}

TEST(SimpleImagePainter, DrawsTheLoadedPicturesPixelsAndGivesTheResultCodes)
{
    CSimpleImage image;
    wxBitmap target(40, 30);
    wxMemoryDC dc(target);
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 0, 0), kSimpleImageDrawNotLoaded);

    // A space and a two-byte UTF-8 letter put the path handling to the test; the process id keeps
    // parallel runs apart.
    const std::string path = std::filesystem::temp_directory_path() /
                             ("rv paint \xC3\xA9 " + std::to_string(getpid()) + ".bmp");
    wxImage source(20, 10);
    // Left half (200, 30, 40), right half (10, 220, 90), so one channel tells which half a pixel
    // came from.
    source.SetRGB(wxRect(0, 0, 20, 10), 200, 30, 40);
    source.SetRGB(wxRect(10, 0, 10, 10), 10, 220, 90);
    ASSERT_TRUE(source.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP));
    ASSERT_EQ(image.LoadFile(path), 0);
    std::filesystem::remove(path);

    EXPECT_EQ(CSimpleImagePainter::Draw(image, nullptr, 0, 0), kSimpleImageDrawNoDc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 5, 5), 0);
    // From column 10 of the picture: only its green half lands, at (30, 5).
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 30, 5, 10, 0), 0);
    // The picture's columns run from 0 to 19, so a start at 20 is already out of range.
    EXPECT_EQ(CSimpleImagePainter::Draw(image, &dc, 0, 0, 20, 0), kImageBadArgument);
    // The bitmap is released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    // Target (6, 6) less the offset (5, 5) is picture pixel (1, 1), in the left half; (16, 6) is
    // (11, 1), in the right.
    EXPECT_EQ(drawn.GetRed(6, 6), 200);
    EXPECT_EQ(drawn.GetGreen(16, 6), 220);
    // 31 - 30 + 10 is picture column 11; without the source offset it would be column 1, whose
    // green is 30.
    EXPECT_EQ(drawn.GetGreen(31, 6), 220);
    EXPECT_EQ(drawn.GetRed(3, 3), 255);
}
