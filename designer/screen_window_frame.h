#pragma once
// The window a client screen runs in, drawn around a screen's picture (thumbnails, the layout
// editor): a fixed dialog frame, a caption with the window title and a close box, and the
// client area the screen fills. Rectangles are in window coordinates, (0, 0) at the frame's
// top-left corner.
#include "screens/screen_geometry.h"

class CScreenWindowFrame {
public:
    static constexpr int32_t kFrameWidth = 3;    // the fixed frame, on every side
    static constexpr int32_t kCaptionHeight = 22;
    static constexpr int32_t kCloseBoxHeight = 16;
    static constexpr int32_t kCloseBoxWidth = 18;
    static constexpr int32_t kCloseBoxMargin = 3; // between the close box and the frame
    static constexpr int32_t kTitleIndent = 6;    // before the title text

    // The frame of a window whose client area has the size.
    explicit CScreenWindowFrame(CSize client) : m_Client(client) {}

    CSize GetWindowSize() const;
    CRect GetWindowRect() const;
    CRect GetCaptionRect() const;
    CRect GetClientRect() const;
    CRect GetCloseBoxRect() const;
    // Where the title is written: from the indent to the close box, the caption's height.
    CRect GetTitleRect() const;

private:
    CSize m_Client;
};
