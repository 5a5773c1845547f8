#pragma once
// Measuring texts for screen layout. The screens size their labels and buttons by the rectangle a
// text takes when drawn word-wrapped in a font. Where the text is drawn decides how wide a glyph
// is, so the raw extents come through a seam: the UI measures on its device context, headless
// builds with FreeType (CFreeTypeTextMeasurer), tests with a deterministic fake. Line breaking,
// word wrapping, tab expansion and '&' prefixes are worked out here, the same for all of them.
#include "foundation/qm_font.h"
#include "foundation/scoped_service.h"
#include "screens/screen_geometry.h"

#include <cstddef>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

template <>
struct ServiceSeam<ITextMeasurer> {
    static ITextMeasurer* Installed() { return TextMeasurer(); }
    static void Install(ITextMeasurer* service) { SetTextMeasurer(service); }
};

// Format flags, with the values of the client's window system.
enum : uint32_t {
    kDrawTextCenter = 0x0001,
    kDrawTextRight = 0x0002,
    kDrawTextVCenter = 0x0004,
    kDrawTextBottom = 0x0008,
    kDrawTextWordBreak = 0x0010,
    kDrawTextSingleLine = 0x0020,
    kDrawTextExpandTabs = 0x0040,
    kDrawTextNoClip = 0x0100,
    kDrawTextCalcRect = 0x0400,
    kDrawTextNoPrefix = 0x0800,
};

// One piece of a laid-out line as it is drawn: text without tabs or prefix markers, starting x
// pixels right of the line's start. nMnemonic is the offset in strText of the character drawn
// underlined ("&x"), npos when the run has none.
struct CTextRun {
    std::string strText;
    int32_t x = 0;
    size_t nMnemonic = std::string::npos;
};

// One output line: its runs, left to right, and its width (trailing spaces at a break excluded).
struct CTextLine {
    std::vector<CTextRun> aRuns;
    int32_t nWidth = 0;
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
    // The lines the text is drawn as, broken to maxWidth exactly as measuring breaks them, with
    // the font's line height. False when the text cannot be measured. With maxHeight, the lines
    // end with the first that reaches it: those below are never shown, and a long text is not
    // measured to its end for them.
    bool LayoutLines(const CQMFont& font, int32_t maxWidth, std::string_view text, uint32_t flags,
                     std::vector<CTextLine>& lines, int32_t& lineHeight,
                     int64_t maxHeight = INT64_MAX) const;

private:
    struct Extent {
        int32_t nWidth = 0;
        int32_t nHeight = 0;
    };
    // An output line: where it starts in the text as drawn (prefixes removed), and its width.
    using LineVisitor = std::function<bool(std::string_view line, size_t offset, int32_t width)>;
    // The output lines of the text, in order, to the visitor; false when a width cannot be
    // measured or the visitor says stop. stripped receives the text as drawn.
    bool BreakLines(const CQMFont& font, const TextFontMetrics& metrics, int32_t maxWidth,
                    std::string_view text, uint32_t flags, std::string& stripped,
                    size_t& mnemonic, const LineVisitor& visit) const;
    bool Measure(const CQMFont& font, int32_t maxWidth, std::string_view text, uint32_t flags,
                 Extent& extent) const;
    bool BreakParagraph(const CQMFont& font, const TextFontMetrics& metrics, int32_t maxWidth,
                        std::string_view line, size_t offset, uint32_t flags,
                        const LineVisitor& visit) const;
    bool MakeRuns(const CQMFont& font, const TextFontMetrics& metrics, std::string_view line,
                  size_t offset, size_t mnemonic, uint32_t flags, CTextLine& out) const;
    bool RunWidth(const CQMFont& font, const TextFontMetrics& metrics, std::string_view run,
                  int32_t x, uint32_t flags, int32_t& end) const;

    ITextMeasurer* m_pMeasurer;
};
