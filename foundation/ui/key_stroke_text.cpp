#include "foundation/ui/key_stroke_text.h"

#include <wx/accel.h>
#include <wx/event.h>

namespace {

bool IsModifierOrLock(int code)
{
    switch (code) {
    case WXK_SHIFT: case WXK_ALT: case WXK_CONTROL: case WXK_MENU:
    case WXK_WINDOWS_LEFT: case WXK_WINDOWS_RIGHT: case WXK_WINDOWS_MENU: case WXK_CAPITAL:
    case WXK_NUMLOCK: case WXK_SCROLL: case WXK_NONE:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string KeyStrokeText(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (IsModifierOrLock(code))
        return {};
    int flags = wxACCEL_NORMAL;
    if (event.AltDown())
        flags |= wxACCEL_ALT;
    if (event.ControlDown())
        flags |= wxACCEL_CTRL;
    if (event.ShiftDown())
        flags |= wxACCEL_SHIFT;
    return wxAcceleratorEntry(flags, code).ToRawString().ToStdString();
}
