#pragma once
// Text extents measured with wx, for screen layout in the design environment and for drawing
// texts on a wxDC: the widths a screen is laid out with are then the widths it is drawn with.
// Measures on a shared memory device context (made on first use, released when the toolkit
// shuts down), or on the one given, so it works for windows and for thumbnails alike. The design
// environment installs one as the screens' text measurer (SetTextMeasurer); it touches the
// toolkit only when it measures.
#include "screens/text_measurer.h"

#include <wx/font.h>

class wxDC;

class CWxTextMeasurer : public ITextMeasurer {
public:
    // Measures on the shared memory device context (the toolkit must run when it measures).
    CWxTextMeasurer() = default;
    // Measures on dc, which must outlive the measurer.
    explicit CWxTextMeasurer(wxDC& dc) : m_pDc(&dc) {}
    CWxTextMeasurer(const CWxTextMeasurer&) = delete;
    CWxTextMeasurer& operator=(const CWxTextMeasurer&) = delete;

    bool GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics) override;
    bool GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width) override;

    // The wxFont of a description; where wx cannot make it, the default GUI font's, as the
    // screens fall back for a style font that cannot be made. Kept for later calls.
    static const wxFont& FontFor(const CQMFont& font);

private:
    wxDC* Dc();

    wxDC* m_pDc = nullptr; // null: the shared one
};
