#pragma once
// A host window that a navigation screen can close: the live preview ends the page when the
// Next, Back or Cancel event has run. The host that shows the screen implements it beside
// IScreenHost; a host without it (the designer's layout window) is never closed.
class IScreenCloseTarget {
public:
    virtual ~IScreenCloseTarget() = default;
    // Asks the window to close, as the close message does (sent, not posted).
    virtual void SendClose() = 0;
};
