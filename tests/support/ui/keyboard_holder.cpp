/*
 * Grabs the keyboard over an X connection of its own and ungrabs it once, from a GLib timeout or
 * on destruction, whichever comes first.
 */
#include "tests/support/ui/keyboard_holder.h"

#include <X11/Xlib.h>

namespace UiTest {

CKeyboardHolder::CKeyboardHolder() : m_display(XOpenDisplay(nullptr))
{
    m_bHolding = m_display && XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync,
                                            GrabModeSync, CurrentTime) == GrabSuccess;
}

CKeyboardHolder::~CKeyboardHolder()
{
    if (m_nTimer)
        g_source_remove(m_nTimer);
    LetGo();
    if (m_display)
        XCloseDisplay(m_display);
}

void CKeyboardHolder::LetGoAfter(guint milliseconds)
{
    m_nTimer = g_timeout_add(milliseconds, &CKeyboardHolder::OnTimer, this);
}

gboolean CKeyboardHolder::OnTimer(gpointer self)
{
    auto* holder = static_cast<CKeyboardHolder*>(self);
    // The source ends with this call, so its id is cleared to keep the destructor from removing it
    // again.
    holder->m_nTimer = 0;
    holder->LetGo();
    return G_SOURCE_REMOVE;
}

void CKeyboardHolder::LetGo()
{
    if (!m_bHolding)
        return;
    XUngrabKeyboard(m_display, CurrentTime);
    // Without this the ungrab could sit in Xlib's output buffer while the keys stay queued.
    XSync(m_display, False);
    m_bHolding = false;
}

} // namespace UiTest
