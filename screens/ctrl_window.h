#pragma once
// The window through which a control shows itself while its screen is shown in the designer or
// the preview. The control kinds' user-interface side implements it; core code only asks it to
// show, enable and move itself, and never draws.
#include "screens/screen_geometry.h"

#include <memory>

class ICtrlWindow {
public:
    virtual ~ICtrlWindow() = default;

    // False once the window behind the object has gone; callers then change only their fields.
    virtual bool IsWindow() const = 0;
    virtual void Show(bool bShow) = 0;
    virtual void Enable(bool bEnable) = 0;
    // Moves the window to the rectangle in its parent's coordinates and repaints it.
    virtual void Move(const CRect& rect) = 0;
};

// The control's window while the window behind it exists, else null.
template <class W> W* LiveWindowOf(const std::unique_ptr<W>& window)
{
    return window && window->IsWindow() ? window.get() : nullptr;
}
