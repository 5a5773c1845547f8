#pragma once
// A top-level window laid out first at the size it is shown with. Under a window manager the
// toolkit shows a new window only once the manager has told it the size of its frame, and lays the
// window out before that at the placeholder size the window was realized with (two pixels by
// one): a menu bar is then given less than its minimum width (GTK reports it as a critical
// warning) and the window is laid out twice more before its first paint. A window that holds its
// configured size before its first show is laid out once, at that size.
class wxTopLevelWindow;

class CFirstShowSize {
public:
    // Just before the window's first Show(); does nothing for a window already realized or laid out.
    static void Apply(wxTopLevelWindow& window);
};
