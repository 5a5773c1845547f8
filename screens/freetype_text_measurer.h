#pragma once
// Text extents from the fonts installed on this machine, for headless use (command-line builds
// and tests that want real glyph widths). A font description's face is looked up by family,
// weight and italic flag; a family that is not installed is replaced by fontconfig's nearest
// match, as the client's window system maps a missing face to another one. Heights follow the
// description's sign: negative is the character (em) height in pixels, positive the cell height
// (ascent plus descent), zero a default of 16 pixels.
#include "screens/text_measurer.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class CFreeTypeTextMeasurer : public ITextMeasurer {
public:
    CFreeTypeTextMeasurer();
    ~CFreeTypeTextMeasurer() override;
    CFreeTypeTextMeasurer(const CFreeTypeTextMeasurer&) = delete;
    CFreeTypeTextMeasurer& operator=(const CFreeTypeTextMeasurer&) = delete;

    // False when no font file can be found or read for the description.
    bool GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics) override;
    bool GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width) override;

private:
    // One font description at its pixel size: its metrics and the advance of every byte.
    struct SizedFont {
        TextFontMetrics metrics;
        std::array<int32_t, 256> aAdvances{};
    };

    const SizedFont* Find(const CQMFont& font);
    bool Load(const CQMFont& font, SizedFont& sized) const;

    void* m_pLibrary = nullptr; // FT_Library, kept out of this header
    std::map<std::string, SizedFont> m_Cache;
};
