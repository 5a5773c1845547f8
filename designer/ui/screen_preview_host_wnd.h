#pragma once
// The window of a live preview: the client's window around a canvas that runs one screen, with a
// client area of 497 x 362 pixels, a caption and a close box, not resizable. It sees every key
// before the focused control window (CScreenPreviewKeys): Enter clicks the default button, Esc
// runs "On Cancel" and never closes; the close box runs "On Cancel" and ends the preview with 0.
// A screen that closes its window (after Next, Back or Cancel) ends the preview with 0 as well.
#include <wx/dialog.h>

class CVYXScreenBase;
class IScreenPreviewCanvas;
class wxChildFocusEvent;

class CScreenPreviewHostWnd : public wxDialog {
public:
    // Makes the window, hidden, with its canvas from the preview services.
    CScreenPreviewHostWnd(wxWindow* parent, const wxString& title);
    ~CScreenPreviewHostWnd() override;

    // False when the services made no canvas: the window cannot show a screen.
    bool HasCanvas() const { return m_pCanvas != nullptr; }
    IScreenPreviewCanvas* GetCanvas() const { return m_pCanvas; }
    CVYXScreenBase* GetScreen() const { return m_pScreen; }

    // Shows the screen: a screen not shown yet gets its windows and the window its title; then
    // "On Preload" runs, the window is shown when bShowWindow says so, the controls' Visible
    // flags are applied, the focus is placed and the default button marked.
    void ShowScreen(CVYXScreenBase& screen, bool bShowWindow);
    // The screen's windows go and no screen is shown; before the screens themselves go.
    void DetachScreen();
    // Ends the preview with the result once the current event is handled, as a request from the
    // screen's script would.
    void PostEndPreview(int nResult);

private:
    void EndPreview(int nResult);
    void FocusScreen();
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    IScreenPreviewCanvas* m_pCanvas = nullptr; // a child window
    CVYXScreenBase* m_pScreen = nullptr;       // not owned
};
