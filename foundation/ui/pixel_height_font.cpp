/*
 * Makes a font of a given pixel height, reusing the point size an earlier search found when the
 * profile holds one for the same key. Make builds the key, looks for the remembered size, and only
 * without a match lets wxFont search and stores its answer.
 */
#include "foundation/ui/pixel_height_font.h"

#include "foundation/app_context.h"

#include <cstdio>
#include <cstdlib>
#include <gtk/gtk.h>

namespace {

// The same font at a size in points.
wxFont AtPointSize(const wxFontInfo& info, int points)
{
    wxFontInfo sized(points);
    sized.Family(info.GetFamily())
        .FaceName(info.GetFaceName())
        .Weight(info.GetNumericWeight())
        .Style(info.GetStyle())
        .AntiAliased(info.IsAntiAliased())
        .Underlined(info.IsUnderlined())
        .Strikethrough(info.IsStrikethrough())
        .Encoding(info.GetEncoding());
    return wxFont(sized);
}

// Returns 0 when there is nothing usable, which sends Make to the search. The whole text must be a
// number from 1 to 9999: "12" gives 12, while "12pt", "0" and an empty text give 0.
int RememberedPointSize(const std::string& key)
{
    if (AppContext().GetProfileString(CPixelHeightFont::kSection, CPixelHeightFont::kKey, "") != key)
        return 0;
    const std::string text = AppContext().GetProfileString(CPixelHeightFont::kSection, CPixelHeightFont::kPointSizeKey, "");
    char* end = nullptr;
    const long points = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && points > 0 && points < 10000 ? static_cast<int>(points) : 0;
}

} // namespace

std::string CPixelHeightFont::KeyOf(const wxFontInfo& info)
{
    const std::string face = info.GetFaceName().utf8_string();
    if (face.find_first_of("\r\n") != std::string::npos)
        return {};
    // Text is measured at the resolution GTK gives Pango (the desktop's font resolution).
    const GdkScreen* screen = gdk_screen_get_default();
    // Without a screen the key carries -1.
    const double resolution = screen ? gdk_screen_get_resolution(const_cast<GdkScreen*>(screen)) : -1.0;
    const wxSize pixels = info.GetPixelSize();
    char facts[160];
    std::snprintf(facts, sizeof facts, "/%dx%d/%d/%d/%d/%d%d%d/%d/%g", pixels.GetWidth(), pixels.GetHeight(),
                  info.GetNumericWeight(), static_cast<int>(info.GetStyle()), static_cast<int>(info.GetFamily()),
                  info.IsAntiAliased(), info.IsUnderlined(), info.IsStrikethrough(),
                  static_cast<int>(info.GetEncoding()), resolution);
    // A face "Sans" with pixel size 0 by 16 and weight 400 starts the key as "Sans/0x16/400/".
    return face + facts;
}

wxFont CPixelHeightFont::Make(const wxFontInfo& info)
{
    if (!info.IsUsingSizeInPixels())
        return wxFont(info);
    const std::string key = KeyOf(info);
    if (key.empty())
        return wxFont(info);
    if (const int points = RememberedPointSize(key))
        return AtPointSize(info, points);
    wxFont found(info);
    // A font that could not be made is not remembered. Key and size are written together, so that
    // the size belongs to the key beside it.
    if (found.IsOk())
        AppContext().WriteProfileStrings(kSection, {{kKey, key}, {kPointSizeKey, std::to_string(found.GetPointSize())}});
    return found;
}
