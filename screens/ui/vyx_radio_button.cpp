/*
 * Builds a radio button from its spec and unchecks the rest of its group when it is checked by a
 * click. OnClick calls CheckInGroup if needed and posts the result to the control through m_Link.
 * The group is the control's ID range, looked up among the windows under the same parent. The
 * handle methods forward to the window and do nothing, or return 0 or empty text, when Wnd() gives
 * null.
 */
#include "screens/ui/vyx_radio_button.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ctrl_event_message.h"
#include "screens/ui/colorref_wx.h"
#include "screens/vyx_ctrl_radio_button.h"

CVYXRadioButton::CVYXRadioButton(wxWindow* parent, CVYXCtrlRadioButton* control,
                                 const CRadioButtonWindowSpec& desc,
                                 const CCtrlWindowContext& context)
    : CCheckWndBase(parent, control, desc.nID, desc.rect, AnsiToWx(desc.label), context, true),
      m_pControl(control)
{
    ApplyQMFont(*this, desc.font);
    if (desc.bCustomColors) {
        const CRadioButtonColors& c = desc.colors;
        SetCustomColors({ColourFromRef(c.nFill), ColourFromRef(c.nMark),
                         ColourFromRef(c.nHighlight), ColourFromRef(c.nShadow),
                         ColourFromRef(c.nDarkShadow), ColourFromRef(c.nLight)},
                        ColourFromRef(c.nLabel), ColourFromRef(c.nDisabledText));
    }
    Enable(desc.bEnabled);
    SetCheck(desc.nCheck);
    // A null control counts as unlimited, and the short circuit keeps it from being dereferenced.
    const bool bLimited = control && control->IsWidthLimited();
    SetWidthBounds(desc.controlArea, bLimited, bLimited ? control->GetWidthLimit() : 0);
}

void CVYXRadioButton::CheckInGroup()
{
    // Without a control there is no ID range, so the siblings are left as they are.
    if (!m_pControl) {
        SetCheck(1);
        return;
    }
    const int32_t nStart = m_pControl->m_nStartID;
    const int32_t nEnd = m_pControl->m_nEndID;
    for (wxWindow* sibling : GetParent()->GetChildren()) {
        auto* radio = dynamic_cast<CVYXRadioButton*>(sibling);
        const int32_t nID = CtrlIdOfWx(sibling->GetId());
        // Both ends belong to the group: with a range of 10 to 12, clicking 11 unchecks 10 and 12
        // and leaves 13 alone.
        if (radio && radio != this && nID >= nStart && nID <= nEnd)
            radio->SetCheck(0);
    }
    SetCheck(1);
}

// Clicking a checked button changes nothing in its group and still reports.
void CVYXRadioButton::OnClick()
{
    if (!GetCheck())
        CheckInGroup();
    // Captured by value below, so the message carries the state as it was right after the click,
    // whenever the posted function runs.
    const bool bChecked = GetCheck() != 0;
    m_Link.Post<CVYXCtrlBase>([bChecked](CVYXCtrlBase& control) {
        CCtrlEventMessage message(control.GetID(), kCtrlMsgClicked);
        message.AddBoolProperty("Checked", bChecked);
        control.SendCtrlMessage(&message);
    });
}

int32_t CRadioButtonWindowHandle::GetCheck() const
{
    CVYXRadioButton* window = Wnd();
    return window ? window->GetCheck() : 0;
}

void CRadioButtonWindowHandle::SetCheck(int32_t nState)
{
    if (CVYXRadioButton* window = Wnd())
        window->SetCheck(nState);
}

void CRadioButtonWindowHandle::CheckInGroup()
{
    if (CVYXRadioButton* window = Wnd())
        window->CheckInGroup();
}

std::string CRadioButtonWindowHandle::GetText() const
{
    std::string text;
    if (CVYXRadioButton* window = Wnd())
        WxToAnsi(window->GetLabel(), &text);
    return text;
}

void CRadioButtonWindowHandle::SetLabel(std::string_view text)
{
    if (CVYXRadioButton* window = Wnd())
        window->SetCaption(AnsiToWx(std::string(text)));
}

void CRadioButtonWindowHandle::PostClick()
{
    // The click runs later, from the event loop. wxWidgets drops a window's pending calls when the
    // window is destroyed, so the captured pointer is not used after that.
    if (CVYXRadioButton* window = Wnd())
        window->CallAfter([window] { window->Click(); });
}
