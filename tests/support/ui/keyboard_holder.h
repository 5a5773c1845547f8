#pragma once
// Another client of the test display that holds the keyboard's input back: it grabs the keyboard in
// synchronous mode, so the X server queues every key until the grab goes and then hands the keys
// on to the window with the input focus, as it does when a window manager on a busy machine is
// late to let input go.
#include <glib.h>

struct _XDisplay;

namespace UiTest {

class CKeyboardHolder {
public:
    CKeyboardHolder();
    ~CKeyboardHolder();
    CKeyboardHolder(const CKeyboardHolder&) = delete;
    CKeyboardHolder& operator=(const CKeyboardHolder&) = delete;

    // Whether the grab was taken (no other client had the keyboard).
    bool Holding() const { return m_bHolding; }

    // Lets the keyboard go from the toolkit's loop once the milliseconds have passed.
    void LetGoAfter(guint milliseconds);

private:
    static gboolean OnTimer(gpointer self);
    void LetGo();

    _XDisplay* m_display;
    bool m_bHolding = false;
    guint m_nTimer = 0;
};

} // namespace UiTest
