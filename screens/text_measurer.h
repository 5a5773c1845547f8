#pragma once
// Measuring texts for screen layout. The screens size their labels and buttons by the rectangle a
// text takes when drawn word-wrapped in a font. Where the text is drawn decides how wide a glyph
// is, so the raw extents come through a seam: the UI measures on its device context, headless
// builds with FreeType (CFreeTypeTextMeasurer), tests with a deterministic fake. Line breaking,
// word wrapping, tab expansion and '&' prefixes are worked out here, the same for all of them.
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a measurer knows of a font.
struct TextFontMetrics {
    int32_t nLineHeight = 0;   // height of one text line: ascent plus descent, in pixels
    int32_t nAveCharWidth = 0; // average character width; tab stops lie 8 of them apart
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;

    // False when the font cannot be measured (as a window that gives no device context).
    virtual bool GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics) = 0;
    // The advance width of the text on one line, every byte (Windows-1252) a character as it
    // stands: no line breaks, tabs or prefixes are interpreted. False as above.
    virtual bool GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width) = 0;
};

// The measurer in force, or null when none is installed (measuring then fails with -1).
ITextMeasurer* TextMeasurer();
// Installs a measurer (nullptr removes it). The caller keeps ownership.
void SetTextMeasurer(ITextMeasurer* measurer);

// Format flags, with the values of the client's window system.
enum : uint32_t {
    kDrawTextVCenter = 0x0004,
    kDrawTextWordBreak = 0x0010,
    kDrawTextSingleLine = 0x0020,
    kDrawTextExpandTabs = 0x0040,
    kDrawTextNoClip = 0x0100,
    kDrawTextCalcRect = 0x0400,
    kDrawTextNoPrefix = 0x0800,
};

// The rectangle a text takes, worked out as the window system's text drawing computes it with
// its calculate-rectangle flag:
//  - lines end at CR LF, CR or LF unless kDrawTextSingleLine; a line break at the very end adds
//    no line;
//  - word breaking (always on here, as both callers of the screens ask for it) breaks a line at
//    spaces so that it fits the rectangle's width; the spaces at a break are dropped; a word wider
//    than the rectangle is not broken and widens the result;
//  - kDrawTextExpandTabs moves a tab to the next multiple of 8 average character widths;
//  - without kDrawTextNoPrefix, '&' marks a mnemonic and is not drawn ("&&" draws one '&').
// The width of the result is that of the widest line, the height the lines times the line height.
// An empty text has no width and no lines (one line's height with kDrawTextSingleLine).
class CTextMeasurer {
public:
    // Measures with the installed measurer.
    CTextMeasurer() : m_pMeasurer(TextMeasurer()) {}
    explicit CTextMeasurer(ITextMeasurer* measurer) : m_pMeasurer(measurer) {}

    // The height of the text word-wrapped inside the rectangle; the rectangle is not changed.
    // -1 when the text cannot be measured.
    int GetTextHeight(const CQMFont& font, const CRect& rect, std::string_view text,
                      uint32_t flags) const;
    // The same, and the rectangle's right and bottom edges move to bound the text (left and top
    // stay). -1, the rectangle unchanged, when the text cannot be measured.
    int CalcTextRect(const CQMFont& font, CRect& rect, std::string_view text,
                     uint32_t flags) const;

private:
    struct Extent {
        int32_t nWidth = 0;
        int32_t nHeight = 0;
    };
    bool Measure(const CQMFont& font, int32_t maxWidth, std::string_view text, uint32_t flags,
                 Extent& extent) const;
    bool MeasureParagraph(const CQMFont& font, const TextFontMetrics& metrics, int32_t maxWidth,
                          std::string_view line, uint32_t flags, Extent& extent) const;
    bool RunWidth(const CQMFont& font, const TextFontMetrics& metrics, std::string_view run,
                  int32_t x, uint32_t flags, int32_t& end) const;

    ITextMeasurer* m_pMeasurer;
};
