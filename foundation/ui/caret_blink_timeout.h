#pragma once
// A caret that blinks stops after the desktop's timeout without input and stays shown, as the
// toolkit's own text boxes do (GTK's "gtk-cursor-blink-timeout", 10 s unless the user set it): an
// idle window then sleeps instead of waking for each blink. A key, a click or the focus starts it
// again. Where the desktop says carets do not blink, it never does.
#include <functional>
#include <optional>
#include <wx/timer.h>

class wxEvent;
class wxWindow;

class CCaretBlinkTimeout {
public:
    // setBlinking(true) lets the window's caret blink, setBlinking(false) holds it shown. Starts
    // blinking (unless the desktop says not to) with the timeout running.
    CCaretBlinkTimeout(wxWindow& window, std::function<void(bool bBlink)> setBlinking);
    ~CCaretBlinkTimeout();
    CCaretBlinkTimeout(const CCaretBlinkTimeout&) = delete;
    CCaretBlinkTimeout& operator=(const CCaretBlinkTimeout&) = delete;

private:
    // Input reached the window: blink again and start the timeout anew.
    void Restart();
    // Tells the window only when the state changes.
    void SetBlinking(bool bBlink);
    void OnInput(wxEvent& event);

    wxWindow& m_Window;
    std::function<void(bool bBlink)> m_SetBlinking;
    wxTimer m_Timer;
    // What the window was last told; nothing before the first time.
    std::optional<bool> m_bBlinking;
};
