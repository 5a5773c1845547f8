/*
 * Works out the rectangles of a window drawn around a client area, from the client size and the
 * frame constants. The close box is placed from the caption rectangle and the title from both, so
 * a changed constant moves them together.
 */
#include "designer/screen_window_frame.h"

CSize CScreenWindowFrame::GetWindowSize() const
{
    // The frame counts on both sides, the caption once: a 400 by 300 client gives 406 by 328.
    return {m_Client.cx + 2 * kFrameWidth, m_Client.cy + kCaptionHeight + 2 * kFrameWidth};
}

CRect CScreenWindowFrame::GetWindowRect() const
{
    const CSize size = GetWindowSize();
    return {0, 0, size.cx, size.cy};
}

CRect CScreenWindowFrame::GetCaptionRect() const
{
    return {kFrameWidth, kFrameWidth, kFrameWidth + m_Client.cx, kFrameWidth + kCaptionHeight};
}

CRect CScreenWindowFrame::GetClientRect() const
{
    const int32_t top = kFrameWidth + kCaptionHeight;
    return {kFrameWidth, top, kFrameWidth + m_Client.cx, top + m_Client.cy};
}

CRect CScreenWindowFrame::GetCloseBoxRect() const
{
    const CRect caption = GetCaptionRect();
    const int32_t right = caption.right - kCloseBoxMargin;
    // Centres the box in the caption: 3 + (22 - 16) / 2 = 6, so it spans 6 to 22.
    const int32_t top = caption.top + (kCaptionHeight - kCloseBoxHeight) / 2;
    return {right - kCloseBoxWidth, top, right, top + kCloseBoxHeight};
}

CRect CScreenWindowFrame::GetTitleRect() const
{
    const CRect caption = GetCaptionRect();
    return {caption.left + kTitleIndent, caption.top, GetCloseBoxRect().left - kCloseBoxMargin,
            caption.bottom};
}
