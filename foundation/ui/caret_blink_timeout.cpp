/*
 * Switches a caret's blinking through a callback, using a one-shot timer and the desktop's
 * settings. Input on the window leads to Restart, which reads the settings, turns blinking on and
 * starts the timer; when the timer fires, blinking is turned off until the next input.
 */
#include "foundation/ui/caret_blink_timeout.h"

#include <algorithm>
#include <array>
#include <limits>
#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/window.h>

namespace {

// These values stand when there are no GTK settings to ask.
struct SDesktopBlink {
    bool bBlinks = true;
    int nTimeoutSeconds = 10;
};

// Read at each restart: the user may change them while the program runs.
SDesktopBlink DesktopBlink()
{
    SDesktopBlink blink;
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings)
        return blink;
    gboolean blinks = TRUE;
    gint timeout = blink.nTimeoutSeconds;
    g_object_get(settings, "gtk-cursor-blink", &blinks, "gtk-cursor-blink-timeout", &timeout, nullptr);
    blink.bBlinks = blinks;
    blink.nTimeoutSeconds = timeout;
    return blink;
}

std::array<wxEventType, 5> InputTypes()
{
    return {wxEVT_KEY_DOWN, wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_SET_FOCUS};
}

} // namespace

CCaretBlinkTimeout::CCaretBlinkTimeout(wxWindow& window, std::function<void(bool bBlink)> setBlinking)
    : m_Window(window), m_SetBlinking(std::move(setBlinking))
{
    for (const wxEventType type : InputTypes())
        m_Window.Bind(wxEventTypeTag<wxEvent>(type), &CCaretBlinkTimeout::OnInput, this);
    m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SetBlinking(false); });
    Restart();
}

CCaretBlinkTimeout::~CCaretBlinkTimeout()
{
    // The window holds handlers that point to this object, so it must still exist here and must
    // let go of them.
    for (const wxEventType type : InputTypes())
        m_Window.Unbind(wxEventTypeTag<wxEvent>(type), &CCaretBlinkTimeout::OnInput, this);
}

void CCaretBlinkTimeout::Restart()
{
    const SDesktopBlink desktop = DesktopBlink();
    SetBlinking(desktop.bBlinks);
    if (!desktop.bBlinks) {
        m_Timer.Stop();
        return;
    }
    // The desktop allows up to a day and more ("never stop"); the timer counts milliseconds in an int.
    constexpr int kLongestSeconds = std::numeric_limits<int>::max() / 1000;
    // A timeout of 10 becomes 10000 ms and one of 0 becomes 1000 ms; above 2147483 seconds the
    // product would overflow the int.
    m_Timer.StartOnce(std::clamp(desktop.nTimeoutSeconds, 1, kLongestSeconds) * 1000);
}

void CCaretBlinkTimeout::SetBlinking(bool bBlink)
{
    // An empty optional equals neither true nor false, so the first call always reaches the
    // callback.
    if (m_bBlinking == bBlink)
        return;
    m_bBlinking = bBlink;
    m_SetBlinking(bBlink);
}

void CCaretBlinkTimeout::OnInput(wxEvent& event)
{
    // Lets the key, click or focus go on to the window's own handling.
    event.Skip();
    Restart();
}
