/*
 * Connects a themed push button to the screen control it stands for. The constructor turns the
 * window description into label, font, flat look, default state and either custom colours or the
 * visual style, and clicks travel through the link to the control's ReportClick.
 * CButtonWindowHandle gives access to the same window from outside and looks it up again on each
 * call; without a window, reads return an empty text or false and changes do nothing.
 */
#include "screens/ui/ctrl_button_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/ui/ux_theme_colors.h"
#include "screens/vyx_ctrl_button.h"

CCtrlButtonWnd::CCtrlButtonWnd(wxWindow* parent, CVYXCtrlButton* control,
                               const CButtonWindowSpec& desc, const CCtrlWindowContext& context)
    : CThemedButton(parent, WxIdOfCtrl(desc.nCtrlID), WxRectOf(desc.rect),
                    AnsiToWx(desc.strCaption)),
      m_Link(control, desc.nCtrlID, context, CtrlRelayKind::kButtons),
      m_PartCache("BUTTON", g_uxThemeColors)
{
    m_Link.Attach(*this);
    ApplyQMFont(*this, desc.font);
    SetFlatLook(desc.bFlatLook, false);
    SetFocusOnFlat(desc.bFocusOnFlat, false);
    // The low four bits of a Windows button style hold the button type, so they are compared as
    // one value and not tested as flags.
    m_bDefault = (desc.dwStyle & 0xF) == BS_DEFPUSHBUTTON;
    if (desc.colors) {
        const CButtonWindowColors& colors = *desc.colors;
        // Even entries hold the face colour and odd ones the text colour, so each state gets the
        // same pair.
        for (int i = 0; i < kStateColorCount; ++i)
            m_aStateColors[i] = ColourFromRef(i % 2 == 0 ? colors.crFace : colors.crText);
        m_crHighlight = ColourFromRef(colors.crHighlight);
        m_crShadow = ColourFromRef(colors.crShadow);
        m_crDarkShadow = ColourFromRef(colors.crDarkShadow);
        m_crLight = ColourFromRef(colors.crLight);
    } else {
        SetThemeLibrary(&g_uxThemeColors);
    }
    if (desc.dwStyle & WS_DISABLED)
        Enable(false);
}

void CCtrlButtonWnd::DrawBackground(wxDC& dc, wxRect& rect)
{
    if (IsThemed() && m_PartCache.DrawPart(this, GetClientRect(), rect, dc, 1, ThemeState(),
                                           GetParent()->GetBackgroundColour()))
        return;
    // Reached when the button is not themed or the cache could not draw the part.
    CThemedButton::DrawBackground(dc, rect);
}

void CCtrlButtonWnd::OnClicked()
{
    m_Link.Post<CVYXCtrlButton>([](CVYXCtrlButton& control) { control.ReportClick(); });
}

std::string CButtonWindowHandle::GetWindowText() const
{
    std::string text;
    if (CCtrlButtonWnd* window = Wnd())
        WxToAnsi(window->GetLabel(), &text);
    return text;
}

void CButtonWindowHandle::SetWindowText(std::string_view text)
{
    if (CCtrlButtonWnd* window = Wnd()) {
        window->SetLabel(AnsiToWx(std::string(text)));
        window->Refresh();
    }
}

void CButtonWindowHandle::SetDefaultStyle(bool bDefault)
{
    if (CCtrlButtonWnd* window = Wnd())
        window->SetDefault(bDefault);
}

bool CButtonWindowHandle::IsDefault() const
{
    CCtrlButtonWnd* window = Wnd();
    return window && window->IsDefault();
}

// The click arrives later, as a click of the mouse does; it goes with the window.
void CButtonWindowHandle::PostClick()
{
    if (CCtrlButtonWnd* window = Wnd())
        window->CallAfter([window] { window->Click(); });
}
