/*
 * Ties a control window to its control for the window's lifetime: the constructor registers the
 * control under its ID and the destructor withdraws that registration. The handlers bound by
 * Attach sort input by design mode and relay kind: they queue a copy to the host, turn Tab into a
 * call on the control, or skip the event so that the window handles it itself.
 */
#include "screens/ui/ctrl_window_link.h"

#include "screens/ui/ctrl_window_registry.h"
#include "screens/vyx_ctrl_base.h"

#include <wx/event.h>
#include <wx/window.h>

CCtrlWindowLink::CCtrlWindowLink(CVYXCtrlBase* control, int32_t nCtrlID,
                                 const CCtrlWindowContext& context, CtrlRelayKind kind)
    : m_pControl(control), m_nCtrlID(nCtrlID), m_Context(context), m_Kind(kind)
{
    // Without a control or a registry the token stays 0. The registry counts from 1, so a nonzero
    // token also proves the registry pointer is set, which the destructor and PostAction rely on.
    if (m_pControl && m_Context.registry)
        m_nToken = m_Context.registry->Add(m_nCtrlID, *m_pControl);
}

CCtrlWindowLink::~CCtrlWindowLink()
{
    if (m_nToken)
        m_Context.registry->Remove(m_nCtrlID, m_nToken);
}

bool CCtrlWindowLink::IsDesignMode() const
{
    // A fixed flag wins over the control's current mode; with neither flag nor control the answer
    // is false.
    if (m_bFixedDesignMode)
        return *m_bFixedDesignMode;
    return m_pControl && m_pControl->IsDesignMode();
}

void CCtrlWindowLink::Attach(wxWindow& target)
{
    // Handlers bound here run before the window's own event table, which sees an event only if
    // they skip it.
    for (const auto& type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK,
                             wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK})
        target.Bind(type, &CCtrlWindowLink::OnMouse, this);
    target.Bind(wxEVT_KEY_DOWN, &CCtrlWindowLink::OnKeyDown, this);
    target.Bind(wxEVT_KEY_UP, &CCtrlWindowLink::OnKeyOther, this);
    target.Bind(wxEVT_CHAR, &CCtrlWindowLink::OnKeyOther, this);
}

void CCtrlWindowLink::OnMouse(wxMouseEvent& event)
{
    const bool bRight = event.RightDown() || event.RightUp() || event.RightDClick();
    if (!IsDesignMode() || (bRight && m_Kind == CtrlRelayKind::kLists)) {
        event.Skip();
        return;
    }
    RelayMouse(*static_cast<wxWindow*>(event.GetEventObject()), event);
}

// The point goes from the window's client coordinates through the screen to the host's.
void CCtrlWindowLink::RelayMouse(wxWindow& from, wxMouseEvent& event)
{
    wxWindow* parent = m_Context.pParent;
    if (!parent)
        return;
    auto* relayed = static_cast<wxMouseEvent*>(event.Clone());
    relayed->SetPosition(parent->ScreenToClient(from.ClientToScreen(event.GetPosition())));
    relayed->SetEventObject(parent);
    relayed->SetId(parent->GetId());
    // The queue takes ownership of the clone and delivers it after this handler returns.
    wxQueueEvent(parent, relayed);
}

void CCtrlWindowLink::OnKeyDown(wxKeyEvent& event)
{
    // In design mode the browser's Tab is relayed like its other keys and moves no focus.
    if (IsDesignMode() && m_Kind == CtrlRelayKind::kBrowser) {
        OnKeyOther(event);
        return;
    }
    if (event.GetKeyCode() != WXK_TAB || !m_pControl) {
        event.Skip();
        return;
    }
    m_pControl->OnTabKey(event.ShiftDown(), m_pSelf);
}

// In design mode the browser's keys go to the host unchanged, and the page never sees them.
void CCtrlWindowLink::OnKeyOther(wxKeyEvent& event)
{
    if (!IsDesignMode() || m_Kind != CtrlRelayKind::kBrowser || !m_Context.pParent) {
        event.Skip();
        return;
    }
    wxEvent* relayed = event.Clone();
    relayed->SetEventObject(m_Context.pParent);
    wxQueueEvent(m_Context.pParent, relayed);
}

void CCtrlWindowLink::Arrow(int nVirtualKey)
{
    if (m_pControl && !IsDesignMode())
        m_pControl->OnArrowKey(nVirtualKey, m_pSelf);
}

void CCtrlWindowLink::PostAction(std::function<void(CVYXCtrlBase&)> action)
{
    // An unregistered link drops the action.
    if (m_nToken)
        m_Context.registry->Post(m_nCtrlID, m_nToken, std::move(action));
}
