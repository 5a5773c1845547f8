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

// The toolkit names these keys itself, or writes them as their printable ASCII character. Any
// other code it either refuses with an assertion or, under a UTF-8 locale, writes as the character
// that happens to share the number (WXK_SHIFT as "Ĳ").
bool HasAcceleratorText(int code)
{
    switch (code) {
    case WXK_BACK: case WXK_TAB: case WXK_RETURN: case WXK_ESCAPE: case WXK_SPACE: case WXK_DELETE:
    case WXK_CANCEL: case WXK_CLEAR:
        return true;
    default:
        break;
    }
    return (code > ' ' && code < WXK_DELETE) || (code >= WXK_PAUSE && code <= WXK_NUMPAD_DIVIDE) ||
           (code >= WXK_SPECIAL1 && code <= WXK_SPECIAL20);
}

} // namespace

std::string KeyStrokeText(const wxKeyEvent& event)
{
    return KeyStrokeText(event.GetKeyCode(), event.GetModifiers());
}

std::string KeyStrokeText(int keyCode, int modifiers)
{
    if (IsModifierOrLock(keyCode) || !HasAcceleratorText(keyCode))
        return {};
    int flags = wxACCEL_NORMAL;
    if (modifiers & wxMOD_ALT)
        flags |= wxACCEL_ALT;
    if (modifiers & wxMOD_CONTROL)
        flags |= wxACCEL_CTRL;
    if (modifiers & wxMOD_SHIFT)
        flags |= wxACCEL_SHIFT;
    return wxAcceleratorEntry(flags, keyCode).ToRawString().ToStdString();
}

std::string CanonicalKeyText(const std::string& key)
{
    wxAcceleratorEntry entry;
    if (key.empty() || !entry.FromString("\t" + wxString::FromUTF8(key)))
        return {};
    return entry.ToRawString().ToStdString();
}
