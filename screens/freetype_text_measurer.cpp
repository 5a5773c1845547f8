/*
 * Measures single-byte text with the fonts installed on the machine. A request goes through Find,
 * which returns a cached SizedFont or has Load build one: Load picks a font file, sets its pixel
 * size, and records 256 advances and two metrics. After that FreeType is no longer needed for that
 * font, and a text's width is a sum over the table. When the library or a font cannot be opened,
 * the public methods return false and leave their output untouched.
 */
#include "screens/freetype_text_measurer.h"

#include "platform/ansi_text.h"
#include "foundation/installed_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kDefaultEmPixels = 16;
// Far above any screen font; a corrupt height cannot ask FreeType for gigantic glyphs.
constexpr int64_t kMaxEmPixels = 2048;
// Enough for every face and size a screen uses; the cache starts again beyond it.
constexpr size_t kMaxCachedFonts = 64;

// Fontconfig's nearest font for a family that is not installed.
bool FindSubstitute(const CQMFont& font, InstalledFontFace& found)
{
    StartFontconfig();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> wanted(FcPatternCreate(),
                                                                    FcPatternDestroy);
    std::string family = AnsiToUtf8(font.m_strFaceName);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Weight 0 states no preference and counts as regular, 400. Fontconfig has a weight scale of
    // its own, so the value is converted on the next line.
    int weight = font.m_nWeight == 0 ? 400 : std::clamp<int>(font.m_nWeight, 1, 1000);
    FcPatternAddDouble(wanted.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, font.m_bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch: they add the configured aliases and fill in
    // the properties the request leaves open.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> best(
        FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!best || FcPatternGetString(best.get(), FC_FILE, 0, &file) != FcResultMatch)
        return false;
    // The string belongs to the pattern, so it is copied before best is destroyed.
    found.strPath = reinterpret_cast<const char*>(file);
    found.nIndex = 0;
    FcPatternGetInteger(best.get(), FC_INDEX, 0, &found.nIndex);
    return true;
}

// The key must hold each field of the description that Load depends on, or two different fonts
// would share an entry. The line breaks keep height 1 with weight 23 apart from height 12 with
// weight 3, and the lower case lets spellings of a face name share one entry.
std::string CacheKey(const CQMFont& font)
{
    return AnsiLower(font.m_strFaceName) + '\n' + std::to_string(font.m_nHeight) + '\n' +
           std::to_string(font.m_nWeight) + '\n' + std::to_string(font.m_bItalic ? 1 : 0);
}

// FreeType counts 64 units to a pixel; adding 32 rounds to the nearest, so 95 gives 1 and 96 gives
// 2.
int32_t Round26Dot6(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

// The em size in pixels for the description's height. A positive height is the cell: ascent
// plus descent, taken from the OS/2 table's Windows metrics as the client's system does.
int64_t EmPixels(FT_Face face, int32_t height)
{
    // A negative height already states the em size, so -16 means 16 pixels.
    if (height < 0)
        return -int64_t{height};
    if (height == 0)
        return kDefaultEmPixels;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double cellUnits = os2 && os2->usWinAscent + os2->usWinDescent > 0
                           ? double(os2->usWinAscent) + os2->usWinDescent
                           : double(face->ascender) - face->descender;
    if (cellUnits <= 0)
        return height;
    // For height 20, 2048 units per em and a cell of 2500 units, the em is 20 * 2048 / 2500 =
    // 16.4, rounded to 16.
    return std::llround(height * double(face->units_per_EM) / cellUnits);
}

int32_t LineHeight(FT_Face face)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2 || os2->usWinAscent + os2->usWinDescent == 0)
        return Round26Dot6(face->size->metrics.ascender - face->size->metrics.descender);
    double scale = face->size->metrics.y_ppem / double(face->units_per_EM);
    // Ascent and descent are rounded up separately: at 16 pixels and 2048 units, 1850 and 450 give
    // 15 + 4 = 19, where rounding their sum would give 18.
    return static_cast<int32_t>(std::ceil(os2->usWinAscent * scale) +
                                std::ceil(os2->usWinDescent * scale));
}

} // namespace

CFreeTypeTextMeasurer::CFreeTypeTextMeasurer()
{
    FT_Library library = nullptr;
    // On failure the pointer stays null, and Load then refuses every font.
    if (FT_Init_FreeType(&library) == 0)
        m_pLibrary = library;
}

CFreeTypeTextMeasurer::~CFreeTypeTextMeasurer()
{
    if (m_pLibrary)
        FT_Done_FreeType(static_cast<FT_Library>(m_pLibrary));
}

bool CFreeTypeTextMeasurer::GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics)
{
    const SizedFont* sized = Find(font);
    if (!sized)
        return false;
    metrics = sized->metrics;
    return true;
}

bool CFreeTypeTextMeasurer::GetTextWidth(const CQMFont& font, std::string_view text,
                                         int32_t& width)
{
    const SizedFont* sized = Find(font);
    if (!sized)
        return false;
    int64_t total = 0;
    // The unsigned index keeps bytes from 0x80 up inside the table. Advances are simply added,
    // without kerning between pairs.
    for (char ch : text)
        total += sized->aAdvances[static_cast<unsigned char>(ch)];
    width = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    return true;
}

// The pointer leads into the cache and may dangle after the next Find, which can clear it; both
// callers copy what they need at once. A font that fails to load is not remembered, so it is tried
// again on the next request.
const CFreeTypeTextMeasurer::SizedFont* CFreeTypeTextMeasurer::Find(const CQMFont& font)
{
    std::string key = CacheKey(font);
    auto it = m_Cache.find(key);
    if (it != m_Cache.end())
        return &it->second;
    SizedFont sized;
    if (!Load(font, sized))
        return nullptr;
    // Clearing comes before the insertion so that the entry about to be returned survives.
    if (m_Cache.size() >= kMaxCachedFonts)
        m_Cache.clear();
    return &m_Cache.emplace(std::move(key), sized).first->second;
}

// Advances are the hinted whole-pixel advances the client's system uses; a bold description
// drawn with a face that is not bold is emboldened, one pixel wider per glyph.
bool CFreeTypeTextMeasurer::Load(const CQMFont& font, SizedFont& sized) const
{
    if (!m_pLibrary)
        return false;
    InstalledFontFace file;
    // The fallback search runs only when the family itself is not installed.
    if (!FindInstalledFont(font.m_strFaceName, font.m_nWeight, font.m_bItalic != 0, file) &&
        !FindSubstitute(font, file))
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_pLibrary), file.strPath.c_str(), file.nIndex,
                    &face) != 0)
        return false;
    // From here on the owner releases the face on every return, which has to happen before the
    // library is closed.
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, FT_Done_Face);
    // The lower bound keeps a tiny height from rounding to an em of 0.
    const auto em = static_cast<FT_UInt>(
        std::clamp<int64_t>(EmPixels(face, font.m_nHeight), 1, kMaxEmPixels));
    if (FT_Set_Pixel_Sizes(face, 0, em) != 0)
        return false;
    const bool bSynthBold = font.m_nWeight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    for (int c = 0; c < 256; ++c) {
        // A character the face lacks gives glyph 0, the missing-glyph shape, whose width then
        // counts; a glyph that fails to load counts as 0.
        FT_UInt glyph = FT_Get_Char_Index(face, AnsiToUtf16(c));
        int32_t advance = 0;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
            advance = Round26Dot6(face->glyph->advance.x) + (bSynthBold ? 1 : 0);
        sized.aAdvances[c] = advance;
    }
    sized.metrics.nLineHeight = LineHeight(face);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The average is scaled from font units: 1000 units at 16 pixels and 2048 per em give 7.8, so
    // 8. Without a usable value the advance of 'x' stands in, which is why the table is filled
    // first.
    sized.metrics.nAveCharWidth =
        os2 && os2->xAvgCharWidth > 0
            ? static_cast<int32_t>(std::lround(os2->xAvgCharWidth * double(em) / face->units_per_EM))
            : sized.aAdvances['x'];
    return true;
}
