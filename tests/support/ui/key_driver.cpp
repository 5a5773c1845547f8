#include "tests/support/ui/key_driver.h"

#include "tests/support/ui/ui_test_support.h"

#include <gdk/gdk.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <map>
#include <vector>

namespace UiTest {

namespace {

// The driver's own connection: the toolkit's is read by its loop, this one only sends.
Display* DriverDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// The unshifted symbol of the key code, as the X server has it now.
unsigned long FirstKeysym(Display* display, unsigned keycode)
{
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(keycode), 1, &perCode);
    const unsigned long first = (syms && perCode > 0) ? syms[0] : NoSymbol;
    if (syms)
        XFree(syms);
    return first;
}

// A key code without any symbol: the test display's keyboard has many.
unsigned SpareKeyCode(Display* display)
{
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    for (int code = high; code >= low; --code) {
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(code), 1, &perCode);
        bool empty = true;
        for (int i = 0; syms && i < perCode; ++i)
            empty = empty && syms[i] == NoSymbol;
        if (syms)
            XFree(syms);
        if (empty)
            return static_cast<unsigned>(code);
    }
    return 0;
}

// Whether the toolkit's keyboard map has the symbol on the key (it reads a change of the map
// from the X server's notice, a little after the change).
bool ToolkitKnows(unsigned long keysym, unsigned keycode)
{
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    bool known = false;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                          static_cast<guint>(keysym), &keys, &count)) {
        for (gint i = 0; i < count; ++i)
            known = known || (keys[i].keycode == keycode && keys[i].level == 0);
        g_free(keys);
    }
    return known;
}

struct SModifierKey {
    int modifier;
    unsigned long keysym;
};
constexpr SModifierKey kModifierKeys[] = {
    {wxMOD_CONTROL, XK_Control_L}, {wxMOD_ALT, XK_Alt_L}, {wxMOD_SHIFT, XK_Shift_L}};

void SendKey(Display* display, unsigned keycode, bool down)
{
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
}

} // namespace

unsigned CKeyDriver::KeyCodeOf(unsigned long keysym)
{
    Display* display = DriverDisplay();
    if (!display)
        return 0;
    // Keys put on spare codes by this run stay there.
    static std::map<unsigned long, unsigned> placed;
    if (const auto found = placed.find(keysym); found != placed.end())
        return found->second;
    unsigned keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0 || FirstKeysym(display, keycode) != keysym) {
        keycode = SpareKeyCode(display);
        if (keycode == 0)
            return 0;
        KeySym sym = keysym;
        XChangeKeyboardMapping(display, static_cast<int>(keycode), 1, &sym, 1);
        XSync(display, False);
        if (!WaitFor([keysym, keycode] { return ToolkitKnows(keysym, keycode); }, std::chrono::seconds(10)))
            return 0;
    }
    placed[keysym] = keycode;
    return keycode;
}

bool CKeyDriver::Press(wxUniChar ch, int modifiers)
{
    const unsigned long keysym = gdk_unicode_to_keyval(static_cast<guint32>(ch.GetValue()));
    const unsigned keycode = KeyCodeOf(keysym);
    Display* display = DriverDisplay();
    if (keycode == 0 || !display)
        return false;
    std::vector<unsigned> held;
    for (const SModifierKey& key : kModifierKeys) {
        if (modifiers & key.modifier)
            held.push_back(XKeysymToKeycode(display, key.keysym));
    }
    for (const unsigned code : held)
        SendKey(display, code, true);
    SendKey(display, keycode, true);
    SendKey(display, keycode, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        SendKey(display, *it, false);
    XSync(display, False);
    // One round of the toolkit's events; a caller waits for the state the key leads to.
    PumpEvents(std::chrono::milliseconds(0));
    return true;
}

bool CKeyDriver::Type(const wxString& text)
{
    for (const wxUniChar ch : text) {
        if (!Press(ch))
            return false;
    }
    return true;
}

} // namespace UiTest
