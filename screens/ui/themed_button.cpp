/*
 * Chooses between native and classic drawing at each paint: IsThemed is asked afresh, so a change
 * of the binding's setting shows at the next repaint. ThemeState turns the button's flags into the
 * number DrawBackground hands the binding.
 */
#include "screens/ui/themed_button.h"

#include "screens/ui/ux_theme_colors.h"

CThemedButton::CThemedButton(wxWindow* parent, int id, const wxRect& rect,
                             const wxString& caption)
    : COwnerDrawButton(parent, id, rect, caption)
{
}

void CThemedButton::SetThemeLibrary(CUxThemeColors* binding)
{
    m_pBinding = binding;
    if (!binding || !binding->IsAppThemed())
        m_bFlatBorder = true;
    Refresh();
}

bool CThemedButton::IsThemed() const
{
    return m_pBinding && m_pBinding->IsAppThemed();
}

int CThemedButton::ThemeState() const
{
    // The last matching test wins: default, hovered and pressed gives 5, 2, then 3; pressed and
    // focused with the mouse elsewhere gives 3, then 5.
    int nState = 1;
    if (m_bDefault)
        nState = 5;
    if (m_bHover)
        nState = 2;
    if (IsPressed())
        nState = 3;
    if (!IsEnabled())
        nState = 4;
    if (HasFocusNow() && !m_bHover)
        nState = 5;
    return nState;
}

void CThemedButton::DrawBackground(wxDC& dc, wxRect& rect)
{
    if (IsThemed() &&
        m_pBinding->DrawThemeBackground(this, dc, "BUTTON", 1, ThemeState(), rect))
        return;
    // Reached also when the binding declines to draw, so the button still gets a face.
    COwnerDrawButton::DrawBackground(dc, rect);
}

void CThemedButton::DrawBorder(wxDC& dc, const wxRect& rect)
{
    if (!IsThemed())
        COwnerDrawButton::DrawBorder(dc, rect);
}
