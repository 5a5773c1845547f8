#pragma once
// The object a control holds for its window: it forwards the control's calls to the window while
// the window exists and answers as for a gone window once the host has destroyed it (a window
// dies with its parent). Deleting the handle destroys the window.
#include "screens/ctrl_window.h"
#include "screens/ui/ctrl_window_helpers.h"

#include <wx/weakref.h>

template <class Interface, class Window> class CCtrlWindowHandle : public Interface {
public:
    explicit CCtrlWindowHandle(Window* window) : m_pWnd(window)
    {
        window->Link().SetInterface(this);
    }
    CCtrlWindowHandle(const CCtrlWindowHandle&) = delete;
    CCtrlWindowHandle& operator=(const CCtrlWindowHandle&) = delete;
    ~CCtrlWindowHandle() override
    {
        if (Window* window = Wnd())
            window->Destroy();
    }

    bool IsWindow() const override { return Wnd() != nullptr; }
    void Show(bool bShow) override
    {
        if (Window* window = Wnd())
            window->Show(bShow);
    }
    void Enable(bool bEnable) override
    {
        if (Window* window = Wnd())
            window->Enable(bEnable);
    }
    void Move(const CRect& rect) override
    {
        if (Window* window = Wnd()) {
            window->SetSize(WxRectOf(rect));
            window->Refresh();
        }
    }

    // The window, or null once it has gone.
    Window* Wnd() const { return m_pWnd.get(); }

private:
    wxWeakRef<Window> m_pWnd;
};
