/*
 * Maps numbered parts and states onto wxWidgets' native renderer and system colours.
 * DrawThemeBackground checks the themed flag, the window and the class, then DrawButtonPart checks
 * part and state and has the state turned into renderer flags. A false result means nothing was
 * drawn, which lets callers fall back to their own drawing.
 */
#include "screens/ui/ux_theme_colors.h"

#include "screens/ui/colorref_wx.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

CUxThemeColors g_uxThemeColors;

namespace {

int PushButtonFlags(int nState)
{
    switch (nState) {
    case 2:
        return wxCONTROL_CURRENT;
    case 3:
        return wxCONTROL_PRESSED;
    case 4:
        return wxCONTROL_DISABLED;
    case 5:
        return wxCONTROL_ISDEFAULT;
    default:
        return 0;
    }
}

// States 1 to 12 of the check box and radio button: a group of four per check state.
int CheckFlags(int nState)
{
    // States count from 1, so 1 is taken off before dividing: state 7 gives group 6 / 4 = 1 and
    // kind 6 % 4 = 2, checked and pressed.
    const int nGroup = (nState - 1) / 4;
    const int nKind = (nState - 1) % 4;
    int flags = 0;
    if (nGroup == 1)
        flags = wxCONTROL_CHECKED;
    else if (nGroup == 2)
        flags = wxCONTROL_UNDETERMINED;
    if (nKind == 1)
        flags |= wxCONTROL_CURRENT;
    else if (nKind == 2)
        flags |= wxCONTROL_PRESSED;
    else if (nKind == 3)
        flags |= wxCONTROL_DISABLED;
    return flags;
}

bool DrawButtonPart(wxWindow* window, wxDC& dc, int nPart, int nState, const wxRect& rect)
{
    wxRendererNative& renderer = wxRendererNative::Get();
    if (nPart == 1 && nState >= 1 && nState <= 5) {
        renderer.DrawPushButton(window, dc, rect, PushButtonFlags(nState));
        return true;
    }
    // The range is tested here because CheckFlags does no checking: state 13 would give group 3
    // and kind 0, and look like a plain unchecked box.
    if ((nPart == 2 || nPart == 3) && nState >= 1 && nState <= 12) {
        if (nPart == 2)
            renderer.DrawRadioBitmap(window, dc, rect, CheckFlags(nState));
        else
            renderer.DrawCheckBox(window, dc, rect, CheckFlags(nState));
        return true;
    }
    return false;
}

} // namespace

bool CUxThemeColors::DrawThemeBackground(wxWindow* window, wxDC& dc, std::string_view className,
                                         int nPart, int nState, const wxRect& rect)
{
    if (!m_bThemed || !window)
        return false;
    if (className == "BUTTON")
        return DrawButtonPart(window, dc, nPart, nState, rect);
    return false;
}

bool CUxThemeColors::DrawThemeText(wxDC& dc, int nState, const wxString& text, const wxRect& rect)
{
    if (!m_bThemed)
        return false;
    // With four states to a group the disabled ones are 4, 8 and 12, the multiples of four.
    const bool bDisabled = nState % 4 == 0;
    dc.SetTextForeground(
        wxSystemSettings::GetColour(bDisabled ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_BTNTEXT));
    dc.DrawLabel(text, rect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    return true;
}

bool CUxThemeColors::GetThemeColor(std::string_view className, int nPart, uint32_t& nColor) const
{
    if (!m_bThemed || className != "PROGRESS" || (nPart != 1 && nPart != 3))
        return false;
    nColor = RefFromColour(
        wxSystemSettings::GetColour(nPart == 1 ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_HIGHLIGHT));
    return true;
}
