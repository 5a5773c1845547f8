/*
 * Checks that a font asked for by pixel height is the same whether its point size is searched for
 * or read back from the profile. The reference is a plain wxFont built from the same info, which
 * never goes through the profile. The profile keeps one key and one point size, so a font made
 * under another key replaces what was there. Tests that need a certain remembered state therefore
 * plant it right before each call to Make.
 */
#include "foundation/ui/pixel_height_font.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/app_context.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <wx/dcscreen.h>

namespace {

struct SFontCase {
    const char* face;
    int pixels;
    int weight;
    bool italic;
};

const SFontCase kFonts[] = {
    {"Courier New", 12, wxFONTWEIGHT_NORMAL, false},
    {"DejaVu Sans Mono", 17, wxFONTWEIGHT_BOLD, true},
    {"Sans", 9, wxFONTWEIGHT_NORMAL, false},
    {"A face no system has", 30, wxFONTWEIGHT_LIGHT, false},
};

wxFontInfo Info(const SFontCase& font)
{
    // Width 0 leaves the width to the face; only the height is asked for, in pixels rather than
    // points.
    wxFontInfo info(wxSize(0, font.pixels));
    info.Family(wxFONTFAMILY_TELETYPE).FaceName(font.face).Weight(font.weight).Italic(font.italic);
    return info;
}

std::string Remembered(const char* key)
{
    return AppContext().GetProfileString(CPixelHeightFont::kSection, key, "");
}

void Remember(const std::string& key, const std::string& points)
{
    // Key and size go in together, so the size is stored under the font it belongs to.
    ASSERT_TRUE(AppContext().WriteProfileStrings(CPixelHeightFont::kSection,
                                                 {{CPixelHeightFont::kKey, key}, {CPixelHeightFont::kPointSizeKey, points}}));
}

int CharHeight(const wxFont& font)
{
    wxScreenDC dc;
    dc.SetFont(font);
    return dc.GetCharHeight();
}

// A size the search never finds for these heights: a font made at it came from the profile.
constexpr int kPlanted = 31;

} // namespace

TEST(PixelHeightFont, TheFontMadeFromTheRememberedSizeIsTheOneTheSearchFinds)
{
    for (const SFontCase& font : kFonts) {
        SCOPED_TRACE(font.face);
        const wxFont searched(Info(font));
        ASSERT_TRUE(searched.IsOk());
        const wxFont first = CPixelHeightFont::Make(Info(font));
        EXPECT_EQ(Remembered(CPixelHeightFont::kKey), CPixelHeightFont::KeyOf(Info(font)));
        EXPECT_EQ(Remembered(CPixelHeightFont::kPointSizeKey), std::to_string(searched.GetPointSize()));
        // The first call left this font's key and size in the profile, so this one can take the
        // remembered size.
        const wxFont later = CPixelHeightFont::Make(Info(font));
        for (const wxFont& made : {first, later}) {
            EXPECT_TRUE(made == searched);
            EXPECT_EQ(made.GetNativeFontInfoDesc(), searched.GetNativeFontInfoDesc());
            EXPECT_EQ(made.GetFaceName(), searched.GetFaceName());
            EXPECT_EQ(CharHeight(made), CharHeight(searched));
        }
    }
}

TEST(PixelHeightFont, TakesTheRememberedSizeOnlyForTheSameFontAtTheSameResolution)
{
    const SFontCase font = kFonts[0];
    Remember(CPixelHeightFont::KeyOf(Info(font)), std::to_string(kPlanted));
    EXPECT_EQ(CPixelHeightFont::Make(Info(font)).GetPointSize(), kPlanted);

    // Each differs from the planted font in one respect only: face, height (13 instead of 12),
    // weight or slant.
    const SFontCase others[] = {{"DejaVu Sans Mono", font.pixels, font.weight, font.italic},
                                {font.face, font.pixels + 1, font.weight, font.italic},
                                {font.face, font.pixels, wxFONTWEIGHT_BOLD, font.italic},
                                {font.face, font.pixels, font.weight, true}};
    for (const SFontCase& other : others) {
        SCOPED_TRACE(testing::Message() << other.face << " " << other.pixels << " " << other.weight << " " << other.italic);
        // Planted anew each round, because Make has just stored the previous font's key over it.
        Remember(CPixelHeightFont::KeyOf(Info(font)), std::to_string(kPlanted));
        const wxFont made = CPixelHeightFont::Make(Info(other));
        EXPECT_EQ(made.GetPointSize(), wxFont(Info(other)).GetPointSize());
        EXPECT_EQ(Remembered(CPixelHeightFont::kKey), CPixelHeightFont::KeyOf(Info(other)));
    }

    // Another text resolution (the desktop's font scaling) measures again.
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = gdk_screen_get_resolution(screen);
    Remember(CPixelHeightFont::KeyOf(Info(font)), std::to_string(kPlanted));
    // The resolution belongs to the screen the whole process shares, so the sizes and the key are
    // taken while it is 144 and compared only after it is put back.
    gdk_screen_set_resolution(screen, 144.0);
    const int atOtherResolution = CPixelHeightFont::Make(Info(font)).GetPointSize();
    const int searchedThere = wxFont(Info(font)).GetPointSize();
    const std::string keyThere = CPixelHeightFont::KeyOf(Info(font));
    gdk_screen_set_resolution(screen, resolution);
    EXPECT_EQ(atOtherResolution, searchedThere);
    EXPECT_EQ(Remembered(CPixelHeightFont::kKey), keyThere);
    EXPECT_NE(keyThere, CPixelHeightFont::KeyOf(Info(font)));
}

TEST(PixelHeightFont, AnUnreadableRememberedSizeIsSearchedAgain)
{
    const SFontCase font = kFonts[0];
    const int searched = wxFont(Info(font)).GetPointSize();
    // The key matches in every round, so only the size's text can cause the search: "12pt" begins
    // with a number but is refused whole, while "0", "-3" and "99999" are numbers out of range.
    for (const char* points : {"", "abc", "12pt", "0", "-3", "99999"}) {
        SCOPED_TRACE(points);
        Remember(CPixelHeightFont::KeyOf(Info(font)), points);
        EXPECT_EQ(CPixelHeightFont::Make(Info(font)).GetPointSize(), searched);
        EXPECT_EQ(Remembered(CPixelHeightFont::kPointSizeKey), std::to_string(searched));
    }
}
