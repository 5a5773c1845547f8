/*
 * Toggles a check box on a click and passes the new state to its control, which drives the same
 * window through the handle. The constructor gives placement and caption to the shared base, then
 * applies the font, optional colours, disabled state and width limits. Once Wnd() gives null, the
 * handle's setters do nothing and its getters return an empty text or 0.
 */
#include "screens/ui/ctrl_check_box_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/vyx_ctrl_check_box.h"

CCtrlCheckBoxWnd::CCtrlCheckBoxWnd(wxWindow* parent, CVYXCtrlCheckBox* control,
                                   const CCheckBoxWindowSpec& desc,
                                   const CCtrlWindowContext& context)
    : CCheckWndBase(parent, control, desc.nCtrlID, desc.rect, AnsiToWx(desc.strLabel), context,
                    false)
{
    ApplyQMFont(*this, desc.font);
    if (desc.colors) {
        const CCheckBoxWindowColors& c = *desc.colors;
        SetCustomColors({ColourFromRef(c.crFill), ColourFromRef(c.crMark),
                         ColourFromRef(c.crHighlight), ColourFromRef(c.crShadow),
                         ColourFromRef(c.crDarkShadow), ColourFromRef(c.crLight)},
                        ColourFromRef(c.crLabel), ColourFromRef(c.crDisabledLabel));
    }
    if (desc.dwStyle & WS_DISABLED)
        Enable(false);
    SetWidthBounds(desc.rcArea, desc.bWidthLimited, desc.nWidthLimit);
}

void CCtrlCheckBoxWnd::OnClick()
{
    // Any state other than 0 turns to 0, so 2 becomes 0 and not 1. The state is read back and
    // captured by value, so the report carries this click's result.
    SetCheck(GetCheck() ? 0 : 1);
    const int nChecked = GetCheck();
    m_Link.Post<CVYXCtrlCheckBox>(
        [nChecked](CVYXCtrlCheckBox& control) { control.ReportClick(nChecked); });
}

std::string CCheckBoxWindowHandle::GetWindowText() const
{
    std::string text;
    if (CCtrlCheckBoxWnd* window = Wnd())
        WxToAnsi(window->GetLabel(), &text);
    return text;
}

void CCheckBoxWindowHandle::SetLabel(std::string_view text)
{
    if (CCtrlCheckBoxWnd* window = Wnd())
        window->SetCaption(AnsiToWx(std::string(text)));
}

int32_t CCheckBoxWindowHandle::GetCheck() const
{
    CCtrlCheckBoxWnd* window = Wnd();
    return window ? window->GetCheck() : 0;
}

void CCheckBoxWindowHandle::SetCheck(int32_t nCheck)
{
    if (CCtrlCheckBoxWnd* window = Wnd())
        window->SetCheck(nCheck);
}

void CCheckBoxWindowHandle::PostClick()
{
    // The click runs later from the event loop, after the caller has returned; wx drops the
    // pending call if the window is destroyed first.
    if (CCtrlCheckBoxWnd* window = Wnd())
        window->CallAfter([window] { window->Click(); });
}
