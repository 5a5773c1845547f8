/*
 * Puts a box before each list item and decides how it is drawn and when it changes, while the base
 * keeps the items, scrolling and selection. The base calls in through BoxWidth, DrawBox,
 * OnItemClick and OnSpace; box clicks and the space bar meet in Toggle, which stores the state
 * through SetCheck.
 */
#include "screens/ui/ctrl_check_list_wnd.h"

#include "screens/ui/check_glyph_painter.h"
#include "screens/ui/ux_theme_colors.h"

#include <wx/dc.h>
#include <wx/settings.h>

CCtrlCheckListWnd::CCtrlCheckListWnd(wxWindow* parent, CVYXCtrlListBox* control,
                                     const CListBoxWindowSpec& desc,
                                     const CCtrlWindowContext& context)
    : CCtrlListWndBase(parent, control, desc.rect, desc.nID, desc.bMultiSelect, context),
      m_bVisualStyles(!desc.bCustomColors)
{
}

int CCtrlCheckListWnd::ThemeState(int32_t nCheck, bool bDisabled, bool bHot)
{
    // Disabled wins over hot, and a state other than 1 or 2 uses the unchecked base. Indeterminate
    // while disabled gives 9 + 3 = 12.
    const int nBase = nCheck == 1 ? 5 : nCheck == 2 ? 9 : 1;
    return nBase + (bDisabled ? 3 : bHot ? 1 : 0);
}

int CCtrlCheckListWnd::BoxWidth() const
{
    return CCheckGlyphPainter::kGlyphSize;
}

void CCtrlCheckListWnd::DrawBox(wxDC& dc, const wxRect& rect, const Item& item)
{
    const bool bDisabled = !IsEnabled();
    const wxRect box = CCheckGlyphPainter::GlyphRect(rect);
    if (m_bVisualStyles &&
        g_uxThemeColors.DrawThemeBackground(this, dc, "BUTTON", 3,
                                            ThemeState(item.nCheck, bDisabled, false), box))
        return;
    if (!m_bVisualStyles && !bDisabled) {
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
        CCheckGlyphPainter::DrawCheckBox(dc, rect, item.nCheck,
                                         {highlight, text, highlight, text, text, highlight});
        return;
    }
    // Reached when the theme draws nothing, or when a list with custom colours is disabled.
    CCheckGlyphPainter::DrawClassic(this, dc, rect, false, item.nCheck, bDisabled, false);
}

void CCtrlCheckListWnd::Toggle(int nIndex)
{
    const Item* item = ItemAt(nIndex);
    if (!item)
        return;
    // Indeterminate (2) goes to checked, just as unchecked does, so a toggle never yields 2.
    SetCheck(nIndex, item->nCheck == 1 ? 0 : 1);
}

// A click on the box toggles it; the rest of the item selects as in any list.
bool CCtrlCheckListWnd::OnItemClick(int nIndex, const wxPoint& point)
{
    // The base paints the box one pixel in from the row's left edge, hence the extra 1. A true
    // result keeps the base from changing the selection.
    if (point.x > BoxWidth() + 1)
        return false;
    Toggle(nIndex);
    return true;
}

void CCtrlCheckListWnd::OnSpace()
{
    Toggle(CurrentItem());
}
