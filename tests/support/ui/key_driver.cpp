#include "tests/support/ui/key_driver.h"

#include "tests/support/ui/ui_test_support.h"

#include <array>
#include <gtk/gtk.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <map>
#include <vector>
#include <wx/defs.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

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

struct SNamedKey {
    int keyCode;
    unsigned long keysym;
};
// The toolkit's key codes of keys without a character, as the X keyboard names them.
constexpr SNamedKey kNamedKeys[] = {
    {WXK_TAB, XK_Tab},         {WXK_ESCAPE, XK_Escape},     {WXK_RETURN, XK_Return},
    {WXK_BACK, XK_BackSpace},  {WXK_DELETE, XK_Delete},     {WXK_INSERT, XK_Insert},
    {WXK_HOME, XK_Home},       {WXK_END, XK_End},           {WXK_PAGEUP, XK_Page_Up},
    {WXK_PAGEDOWN, XK_Page_Down}, {WXK_UP, XK_Up},          {WXK_DOWN, XK_Down},
    {WXK_LEFT, XK_Left},       {WXK_RIGHT, XK_Right},       {WXK_MENU, XK_Menu},
    {WXK_SPACE, XK_space},     {WXK_NUMPAD_ENTER, XK_KP_Enter},
};

unsigned long KeysymOf(int keyCode)
{
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return XK_F1 + static_cast<unsigned long>(keyCode - WXK_F1);
    for (const SNamedKey& key : kNamedKeys) {
        if (key.keyCode == keyCode)
            return key.keysym;
    }
    return NoSymbol;
}

// How long a key sent may take to reach the program on a busy machine.
constexpr auto kDeliveryTimeout = std::chrono::seconds(10);

// How many presses and releases of each key code have reached a widget of the program, counted as
// the toolkit hands them out (one passed up to a parent counts again: only a change of the count is
// read).
using KeyCounts = std::array<unsigned, 256>;
struct SKeyCounts {
    KeyCounts m_aPresses{};
    KeyCounts m_aReleases{};
};

gboolean CountKey(GSignalInvocationHint*, guint count, const GValue* values, gpointer counts)
{
    const auto* event = count > 1 ? static_cast<const GdkEventKey*>(g_value_get_boxed(&values[1])) : nullptr;
    auto& perCode = *static_cast<KeyCounts*>(counts);
    if (event && event->hardware_keycode < perCode.size())
        ++perCode[event->hardware_keycode];
    return TRUE;
}

// Counted from the first use to the end of the program.
const SKeyCounts& KeyEvents()
{
    static SKeyCounts counts;
    static const bool hooked = [] {
        g_signal_add_emission_hook(g_signal_lookup("key-press-event", GTK_TYPE_WIDGET), 0, &CountKey,
                                   &counts.m_aPresses, nullptr);
        g_signal_add_emission_hook(g_signal_lookup("key-release-event", GTK_TYPE_WIDGET), 0, &CountKey,
                                   &counts.m_aReleases, nullptr);
        return true;
    }();
    (void)hooked;
    return counts;
}

// Inside a yield (a call of the test's own that the toolkit's loop runs) nothing more is
// dispatched until that call returns: a wait there cannot end.
bool InsideYield()
{
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return loop && loop->IsYielding();
}

// Whether a key sent now reaches the window that has the program's focus: the X server gives the
// keys to the focus window's top-level window, which the window manager makes active only when it
// gets to the program's request, a while after the program moved its focus there. Without a
// focused top-level window of its own (no focus, or a menu or drop-down list holding the keyboard),
// or inside a yield, the key goes where the server sends it.
bool KeysReachFocus()
{
    if (InsideYield() || gtk_grab_get_current())
        return true;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    GtkWidget* widget = top && top->IsShown() ? top->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_TOPLEVEL)
        return true;
    return HasKeyboard(top);
}

// Whether the press (or release) of the key code, sent after the count read before, has reached the
// program.
// The X server may hand a key on well after it has answered the sender (it did while the window
// manager lagged on a busy machine): a key taken as in at once was still on its way while the next
// ones were sent, and those went into the menu that the late one opened. Inside a yield the key
// comes once the yield's call returns, in its order.
bool ReachesProgram(const KeyCounts& counts, unsigned keycode, unsigned before)
{
    if (InsideYield())
        return true;
    return WaitFor([&counts, keycode, before] { return counts[keycode] != before; }, kDeliveryTimeout);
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
    // A capital letter is its small letter's key with Shift, as on a keyboard: a key given only the
    // capital would send the small letter.
    const guint32 small = g_unichar_tolower(static_cast<gunichar>(ch.GetValue()));
    if (small != ch.GetValue())
        return Press(wxUniChar(small), modifiers | wxMOD_SHIFT);
    return PressCode(KeyCodeOf(gdk_unicode_to_keyval(static_cast<guint32>(ch.GetValue()))), modifiers,
                     EKeyTaker::kProgram);
}

bool CKeyDriver::PressKey(int keyCode, int modifiers)
{
    // The toolkit gives a letter's key its capital; the key itself sends the small letter.
    if (keyCode > ' ' && keyCode < WXK_DELETE)
        return Press(wxTolower(keyCode), modifiers);
    const unsigned long keysym = KeysymOf(keyCode);
    return keysym != NoSymbol && PressCode(KeyCodeOf(keysym), modifiers, EKeyTaker::kProgram);
}

bool CKeyDriver::PressWindowManagerKey(int keyCode, int modifiers)
{
    const unsigned long keysym = KeysymOf(keyCode);
    return keysym != NoSymbol && PressCode(KeyCodeOf(keysym), modifiers, EKeyTaker::kWindowManager);
}

bool CKeyDriver::PressCode(unsigned keycode, int modifiers, EKeyTaker taker)
{
    Display* display = DriverDisplay();
    if (keycode == 0 || !display || !WaitFor(&KeysReachFocus, kDeliveryTimeout))
        return false;
    std::vector<unsigned> held;
    for (const SModifierKey& key : kModifierKeys) {
        if (modifiers & key.modifier)
            held.push_back(XKeysymToKeycode(display, key.keysym));
    }
    // The program's to get: the keyboard is in a window of its own, and the window manager does
    // not take the key itself.
    const bool forProgram = taker == EKeyTaker::kProgram && InputFocusInProgram();
    const KeyCounts& presses = KeyEvents().m_aPresses;
    const unsigned before = presses[keycode];
    for (const unsigned code : held)
        SendKey(display, code, true);
    SendKey(display, keycode, true);
    SendKey(display, keycode, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        SendKey(display, *it, false);
    HandOver(display);
    return !forProgram || ReachesProgram(presses, keycode, before);
}

bool CKeyDriver::Hold(int keyCode)
{
    return SendHalf(keyCode, true);
}

bool CKeyDriver::Release(int keyCode)
{
    return SendHalf(keyCode, false);
}

bool CKeyDriver::SendHalf(int keyCode, bool down)
{
    Display* display = DriverDisplay();
    const unsigned long keysym = KeysymOf(keyCode);
    const unsigned keycode = keysym == NoSymbol ? 0 : KeyCodeOf(keysym);
    if (keycode == 0 || !display || !WaitFor(&KeysReachFocus, kDeliveryTimeout))
        return false;
    const bool forProgram = InputFocusInProgram();
    const KeyCounts& counts = down ? KeyEvents().m_aPresses : KeyEvents().m_aReleases;
    const unsigned before = counts[keycode];
    SendKey(display, keycode, down);
    HandOver(display);
    return !forProgram || ReachesProgram(counts, keycode, before);
}

bool CKeyDriver::Type(const wxString& text)
{
    for (const wxUniChar ch : text) {
        // A line break and a tab are the keys that type them.
        const bool pressed = ch == '\n' ? PressKey(WXK_RETURN) : ch == '\t' ? PressKey(WXK_TAB) : Press(ch);
        if (!pressed)
            return false;
    }
    return true;
}

} // namespace UiTest
