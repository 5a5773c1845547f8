#pragma once
// The visual-style binding of the control windows: themed drawing is the toolkit's native
// renderer, classic drawing the generic one. Parts and states keep the numbers of the client's
// style classes: "BUTTON" part 1 push button (states 1 normal, 2 hot, 3 pressed, 4 disabled,
// 5 defaulted), part 2 radio button and part 3 check box (1-4 unchecked, 5-8 checked, 9-12
// mixed: normal, hot, pressed, disabled each). Of "PROGRESS" only the fill-colour hints of part
// 1 (the bar) and part 3 (the chunk) are read: the toolkit's gauge does not draw a chunk alone.
// One instance, g_uxThemeColors, serves every window; tests switch it to the classic look.
#include <cstdint>
#include <string_view>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

class CUxThemeColors {
public:
    virtual ~CUxThemeColors() = default;

    // Whether the windows draw with the visual style; on by default.
    bool IsAppThemed() const { return m_bThemed; }
    void SetAppThemed(bool bThemed) { m_bThemed = bThemed; }

    // Draws the part in the state into rect. False, drawing nothing, while not themed and for a
    // class, part or state the binding does not know.
    virtual bool DrawThemeBackground(wxWindow* window, wxDC& dc, std::string_view className,
                                     int nPart, int nState, const wxRect& rect);
    // A label in the state's text colour (grey for the disabled states), vertically centred on a
    // single line. False while not themed.
    bool DrawThemeText(wxDC& dc, int nState, const wxString& text, const wxRect& rect);
    // The fill-colour hint of "PROGRESS" part 1 (the bar's background) or 3 (the chunk), as a
    // COLORREF. False, changing nothing, while not themed or for any other part.
    bool GetThemeColor(std::string_view className, int nPart, uint32_t& nColor) const;

private:
    bool m_bThemed = true;
};

extern CUxThemeColors g_uxThemeColors;
