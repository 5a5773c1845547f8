#include "screens/text_measurer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

ITextMeasurer* g_pTextMeasurer = nullptr;

constexpr int32_t kTabStopChars = 8;

// Widths and heights add up in 64 bits and are clamped once: a huge text cannot wrap around.
int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The text as drawn without mnemonic markers: "&x" draws x, "&&" draws '&'. mnemonic receives
// the offset of the first marked character in the result, npos without one.
std::string RemovePrefixes(std::string_view text, size_t& mnemonic)
{
    std::string out;
    out.reserve(text.size());
    mnemonic = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (++i == text.size())
                break;
            if (text[i] != '&' && mnemonic == std::string::npos)
                mnemonic = out.size();
        }
        out += text[i];
    }
    return out;
}

// The lines of the text, split at CR LF, CR or LF; a break at the very end starts no line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

ITextMeasurer* TextMeasurer() { return g_pTextMeasurer; }

void SetTextMeasurer(ITextMeasurer* measurer) { g_pTextMeasurer = measurer; }

int CTextMeasurer::GetTextHeight(const CQMFont& font, const CRect& rect, std::string_view text,
                                 uint32_t flags) const
{
    CRect copy = rect;
    return CalcTextRect(font, copy, text, flags);
}

int CTextMeasurer::CalcTextRect(const CQMFont& font, CRect& rect, std::string_view text,
                                uint32_t flags) const
{
    Extent extent;
    if (!Measure(font, rect.Width(), text, flags, extent))
        return -1;
    rect.right = Clamp32(int64_t{rect.left} + extent.nWidth);
    rect.bottom = Clamp32(int64_t{rect.top} + extent.nHeight);
    return extent.nHeight;
}

bool CTextMeasurer::Measure(const CQMFont& font, int32_t maxWidth, std::string_view text,
                            uint32_t flags, Extent& extent) const
{
    TextFontMetrics metrics;
    if (!m_pMeasurer || !m_pMeasurer->GetFontMetrics(font, metrics))
        return false;
    int64_t widest = 0;
    int64_t lines = 0;
    std::string stripped;
    size_t mnemonic = std::string::npos;
    const bool bMeasured = BreakLines(font, metrics, maxWidth, text, flags, stripped, mnemonic,
                                      [&](std::string_view, size_t, int32_t width) {
                                          widest = std::max<int64_t>(widest, width);
                                          ++lines;
                                          return true;
                                      });
    if (!bMeasured)
        return false;
    // A single line is one line high even when it is empty.
    if (flags & kDrawTextSingleLine)
        lines = 1;
    extent = {Clamp32(widest), Clamp32(lines * metrics.nLineHeight)};
    return true;
}

bool CTextMeasurer::LayoutLines(const CQMFont& font, int32_t maxWidth, std::string_view text,
                                uint32_t flags, std::vector<CTextLine>& lines,
                                int32_t& lineHeight, int64_t maxHeight) const
{
    lines.clear();
    TextFontMetrics metrics;
    if (!m_pMeasurer || !m_pMeasurer->GetFontMetrics(font, metrics))
        return false;
    lineHeight = metrics.nLineHeight;
    std::string stripped;
    size_t mnemonic = std::string::npos;
    // The walk over the lines ends early by the visitor's false, which is no failure here.
    bool bFull = false;
    const bool bBroken = BreakLines(font, metrics, maxWidth, text, flags, stripped, mnemonic,
                      [&](std::string_view line, size_t offset, int32_t width) {
                          if (static_cast<int64_t>(lines.size()) * lineHeight >= maxHeight) {
                              bFull = true;
                              return false;
                          }
                          CTextLine out;
                          out.nWidth = width;
                          if (!MakeRuns(font, metrics, line, offset, mnemonic, flags, out))
                              return false;
                          lines.push_back(std::move(out));
                          return true;
                      });
    return bBroken || bFull;
}

bool CTextMeasurer::BreakLines(const CQMFont& font, const TextFontMetrics& metrics,
                               int32_t maxWidth, std::string_view text, uint32_t flags,
                               std::string& stripped, size_t& mnemonic,
                               const LineVisitor& visit) const
{
    mnemonic = std::string::npos;
    if (!(flags & kDrawTextNoPrefix)) {
        stripped = RemovePrefixes(text, mnemonic);
        text = stripped;
    }
    if (flags & kDrawTextSingleLine) {
        int32_t width = 0;
        if (!RunWidth(font, metrics, text, 0, flags, width))
            return false;
        return text.empty() || visit(text, 0, width);
    }
    for (std::string_view line : SplitLines(text)) {
        if (!BreakParagraph(font, metrics, maxWidth, line,
                            static_cast<size_t>(line.data() - text.data()), flags, visit))
            return false;
    }
    return true;
}

// Greedy word wrapping: each output line takes words while they fit; the first word of a line
// is taken whatever its width. A line's width ends with its last word (trailing spaces do not
// count); leading spaces of the paragraph do.
bool CTextMeasurer::BreakParagraph(const CQMFont& font, const TextFontMetrics& metrics,
                                   int32_t maxWidth, std::string_view line, size_t offset,
                                   uint32_t flags, const LineVisitor& visit) const
{
    size_t pos = 0;
    do {
        const size_t lineStart = pos;
        size_t lineEnd = pos;
        int32_t x = 0;
        int32_t lineWidth = 0;
        bool bAny = false;
        while (pos < line.size()) {
            size_t wordEnd = std::min(line.find(' ', pos), line.size());
            int32_t wordRight = 0;
            if (!RunWidth(font, metrics, line.substr(pos, wordEnd - pos), x, flags, wordRight))
                return false;
            if (bAny && wordRight > maxWidth)
                break;
            bAny = true;
            lineWidth = wordRight;
            lineEnd = wordEnd;
            size_t spacesEnd = std::min(line.find_first_not_of(' ', wordEnd), line.size());
            if (!RunWidth(font, metrics, line.substr(wordEnd, spacesEnd - wordEnd), wordRight,
                          flags, x))
                return false;
            pos = spacesEnd;
        }
        if (!visit(line.substr(lineStart, lineEnd - lineStart), offset + lineStart, lineWidth))
            return false;
    } while (pos < line.size());
    return true;
}

// The line cut at its tabs when they are expanded, each piece at its tab stop.
bool CTextMeasurer::MakeRuns(const CQMFont& font, const TextFontMetrics& metrics,
                             std::string_view line, size_t offset, size_t mnemonic,
                             uint32_t flags, CTextLine& out) const
{
    const bool bTabs = (flags & kDrawTextExpandTabs) != 0;
    int32_t x = 0;
    size_t start = 0;
    while (start <= line.size()) {
        size_t tab = bTabs ? line.find('\t', start) : std::string_view::npos;
        const size_t end = tab == std::string_view::npos ? line.size() : tab;
        CTextRun run;
        run.strText = line.substr(start, end - start);
        run.x = x;
        if (mnemonic != std::string::npos && mnemonic >= offset + start && mnemonic < offset + end)
            run.nMnemonic = mnemonic - offset - start;
        if (!run.strText.empty())
            out.aRuns.push_back(run);
        if (tab == std::string_view::npos)
            break;
        if (!RunWidth(font, metrics, line.substr(0, tab + 1), 0, flags, x))
            return false;
        start = tab + 1;
    }
    return true;
}

// The x at which a run that starts at x ends; tabs jump to the next tab stop when expanded.
bool CTextMeasurer::RunWidth(const CQMFont& font, const TextFontMetrics& metrics,
                             std::string_view run, int32_t x, uint32_t flags, int32_t& end) const
{
    const bool bTabs = (flags & kDrawTextExpandTabs) != 0;
    const int64_t tabStop = int64_t{kTabStopChars} * std::max(metrics.nAveCharWidth, 1);
    int64_t pos = x;
    size_t start = 0;
    while (true) {
        size_t tab = bTabs ? run.find('\t', start) : std::string_view::npos;
        std::string_view segment = run.substr(start, tab == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : tab - start);
        int32_t width = 0;
        if (!segment.empty() && !m_pMeasurer->GetTextWidth(font, segment, width))
            return false;
        pos += width;
        if (tab == std::string_view::npos)
            break;
        pos = (pos / tabStop + 1) * tabStop;
        start = tab + 1;
    }
    end = Clamp32(pos);
    return true;
}
