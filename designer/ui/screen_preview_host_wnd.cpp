/*
 * Hosts one running screen in a dialog and turns window events into calls on that screen.
 * ShowScreen sets m_pScreen, which the key, close and focus handlers check before they touch the
 * screen, and DetachScreen clears it. Requests to end the preview from the canvas, a key, the
 * close box or PostEndPreview meet in EndPreview. DetachScreen has to run while the shown screen
 * still exists.
 */
#include "designer/ui/screen_preview_host_wnd.h"

#include "designer/screen_preview_keys.h"
#include "designer/screen_preview_start.h"
#include "designer/ui/screen_preview_services.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/vyx_screen_base.h"

#include <wx/sizer.h>

namespace {

// The key as the client's window system names it: letters in upper case, both Enter keys as
// Return.
SPreviewKey PreviewKeyOf(const wxKeyEvent& event)
{
    int nKey = event.GetKeyCode();
    if (nKey == WXK_NUMPAD_ENTER)
        nKey = WXK_RETURN;
    // 'a' (97) becomes 'A' (65); codes outside a to z stay as they are.
    if (nKey >= 'a' && nKey <= 'z')
        nKey -= 'a' - 'A';
    return {nKey, event.ControlDown(), event.AltDown()};
}

} // namespace

CScreenPreviewHostWnd::CScreenPreviewHostWnd(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    const SScreenPreviewServices& services = ScreenPreviewServices();
    if (services.makeCanvas)
        m_pCanvas = services.makeCanvas(this, [this] { EndPreview(0); });
    // Without a canvas no handler is bound and ShowScreen does nothing, so the handlers can use
    // m_pCanvas unchecked.
    if (!m_pCanvas)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pCanvas->AsWindow(), 1, wxEXPAND);
    SetSizerAndFit(sizer);
    Bind(wxEVT_CHAR_HOOK, &CScreenPreviewHostWnd::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CScreenPreviewHostWnd::OnCloseWindow, this);
    Bind(wxEVT_CHILD_FOCUS, &CScreenPreviewHostWnd::OnChildFocus, this);
}

CScreenPreviewHostWnd::~CScreenPreviewHostWnd()
{
    // The canvas is a child window, which the base class destroys after this body, so it can still
    // be told to drop the screen.
    DetachScreen();
}

void CScreenPreviewHostWnd::ShowScreen(CVYXScreenBase& screen, bool bShowWindow)
{
    if (!m_pCanvas)
        return;
    // A screen already shown keeps its windows and title; a repeated call starts again from the
    // preload.
    if (&screen != m_pScreen) {
        m_pScreen = &screen;
        m_pCanvas->ShowScreen(&screen);
        SetTitle(AnsiToWx(CScreenPreviewStart::WindowTitle(screen)));
    }
    CScreenPreviewStart::RunPreload(screen);
    if (bShowWindow && !IsShown())
        Show();
    CScreenPreviewStart::ApplyVisibleFlags(screen);
    FocusScreen();
    // Once shown (a modal loop shows the window later), the focus is placed again.
    CallAfter(&CScreenPreviewHostWnd::FocusScreen);
    m_pCanvas->AsWindow()->Refresh();
}

void CScreenPreviewHostWnd::FocusScreen()
{
    // The posted call may arrive after DetachScreen, so the screen is checked again.
    if (!m_pScreen || !m_pCanvas)
        return;
    CScreenPreviewStart::FocusControl(*m_pScreen);
    m_pCanvas->UpdateDefaultButton(*m_pScreen);
}

void CScreenPreviewHostWnd::DetachScreen()
{
    if (m_pCanvas && m_pScreen)
        m_pCanvas->ShowScreen(nullptr);
    m_pScreen = nullptr;
}

void CScreenPreviewHostWnd::PostEndPreview(int nResult)
{
    CallAfter([this, nResult] { EndPreview(nResult); });
}

void CScreenPreviewHostWnd::EndPreview(int nResult)
{
    // EndModal is valid only in a modal loop. A modeless window is just hidden: nResult is dropped
    // and the object lives on.
    if (IsModal())
        EndModal(nResult);
    else
        Hide();
}

void CScreenPreviewHostWnd::OnCharHook(wxKeyEvent& event)
{
    if (!m_pScreen) {
        event.Skip();
        return;
    }
    // A result other than PassOn and End swallows the key, as the event is then not skipped.
    const CScreenPreviewKeys::EAfter after = CScreenPreviewKeys::OnKeyDown(
        *m_pScreen, PreviewKeyOf(event), m_pCanvas->GetFocusedControlWindow());
    if (after == CScreenPreviewKeys::EAfter::PassOn)
        event.Skip();
    else if (after == CScreenPreviewKeys::EAfter::End)
        EndPreview(0);
}

void CScreenPreviewHostWnd::OnCloseWindow(wxCloseEvent&)
{
    if (m_pScreen)
        CScreenPreviewKeys::OnClose(*m_pScreen);
    EndPreview(0);
}

void CScreenPreviewHostWnd::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    if (!m_pScreen)
        return;
    // When the focus is on no control of the screen, the screen keeps its last focus window.
    if (ICtrlWindow* focused = m_pCanvas->GetFocusedControlWindow())
        m_pScreen->SetFocusWindow(focused);
    m_pCanvas->UpdateDefaultButton(*m_pScreen);
}
