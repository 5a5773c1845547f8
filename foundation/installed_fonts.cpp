#include "foundation/installed_fonts.h"

#include "platform/ansi_text.h"
#include "foundation/third_party_leak_scope.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

// Converts between Windows-1252 and UTF-8; unconvertible characters become '?'.
std::string Convert(const std::string& text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or unrepresentable sequence: skip one byte and mark it.
            out += '?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string ToUtf8(const std::string& ansi) { return Convert(ansi, "UTF-8", "WINDOWS-1252"); }
std::string FromUtf8(const std::string& utf8) { return Convert(utf8, "WINDOWS-1252", "UTF-8"); }

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// True when one of the pattern's values of `object` equals `value` ignoring case.
bool HasString(FcPattern* pattern, const char* object, const std::string& value)
{
    FcChar8* text = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &text) == FcResultMatch; ++i) {
        if (AnsiEqualNoCase(FromUtf8(reinterpret_cast<const char*>(text)), value))
            return true;
    }
    return false;
}

// Only sfnt fonts ("TrueType" covers TrueType outlines, "CFF" OpenType ones) carry the whole
// font file a client can install.
bool IsSfntFormat(FcPattern* pattern)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return false;
    std::string text = reinterpret_cast<const char*>(format);
    return text == "TrueType" || text == "CFF";
}

// Every installed sfnt face whose family is exactly `face`. Listing, unlike matching, applies no
// substitution; fontconfig's family comparison also ignores spaces, so the result is checked.
FontSetPtr ListFamily(const std::string& face)
{
    StartFontconfig();
    FontSetPtr family(FcFontSetCreate());
    PatternPtr query(FcPatternCreate());
    std::string utf8 = ToUtf8(face);
    FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                         FC_WIDTH, FC_FONTFORMAT, nullptr));
    FontSetPtr listed(FcFontList(nullptr, query.get(), objects.get()));
    if (!listed)
        return family;
    for (int i = 0; i < listed->nfont; ++i) {
        FcPattern* candidate = listed->fonts[i];
        if (HasString(candidate, FC_FAMILY, face) && IsSfntFormat(candidate)) {
            FcPatternReference(candidate);
            FcFontSetAdd(family.get(), candidate);
        }
    }
    return family;
}

bool Describe(FcPattern* pattern, InstalledFontFace& found)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    found.strPath = reinterpret_cast<const char*>(file);
    found.nIndex = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &found.nIndex);
    FcChar8* name = nullptr;
    if (FcPatternGetString(pattern, FC_FULLNAME, 0, &name) == FcResultMatch ||
        FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch)
        found.strFullName = FromUtf8(reinterpret_cast<const char*>(name));
    return true;
}

} // namespace

void StartFontconfig()
{
    // Fontconfig's start-up makes a few blocks that nothing frees or points to. Leak checks leave
    // them out here, at their source, rather than by a stack pattern that only slow unwinding
    // through fontconfig's frame-pointer-less code can see. It starts again whenever its current
    // configuration has gone (another library in the process may replace and destroy it), so this
    // runs at every call; with a configuration in place FcInit only reads a pointer.
    [[maybe_unused]] CThirdPartyLeakScope startUp;
    FcInit();
}

bool FindInstalledFont(const std::string& face, int weight, bool italic, InstalledFontFace& found)
{
    FontSetPtr family = ListFamily(face);
    if (family->nfont == 0)
        return false;
    // The nearest face of the family by weight, slant and width, as fontconfig ranks them.
    double openTypeWeight = weight == 0 ? 400 : std::clamp(weight, 1, 1000);
    PatternPtr wanted(FcPatternCreate());
    FcPatternAddDouble(wanted.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(openTypeWeight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(wanted.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcFontSet* sets[] = {family.get()};
    FcResult result = FcResultNoMatch;
    PatternPtr best(FcFontSetMatch(nullptr, sets, 1, wanted.get(), &result));
    return best && Describe(best.get(), found);
}

bool FindInstalledFontStyle(const std::string& face, const std::string& style,
                            InstalledFontFace& found)
{
    FontSetPtr family = ListFamily(face);
    for (int i = 0; i < family->nfont; ++i) {
        if (HasString(family->fonts[i], FC_STYLE, style))
            return Describe(family->fonts[i], found);
    }
    return false;
}

bool ReadFontEmbeddingType(const std::string& path, int index, uint16_t& fsType)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool bRead = FT_New_Face(library, path.c_str(), index, &face) == 0;
    if (bRead) {
        bRead = FT_IS_SFNT(face);
        fsType = FT_Get_FSType_Flags(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return bRead;
}
