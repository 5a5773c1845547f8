#pragma once
// The scroll bars of the layout editor's canvas: a display size (the pictured window plus a
// margin), a page size per direction (the window's size while it is smaller than the display),
// and the scroll position. The window it serves is reached through IEditorScrollTarget, so the
// arithmetic runs without one.
#include "screens/screen_geometry.h"

class IEditorScrollTarget {
public:
    virtual ~IEditorScrollTarget() = default;
    // The window's size with room for both scroll bars wherever they are shown now.
    virtual CSize GetUsableSize() const = 0;
    // Shows (range, page, position) on the bar, or hides it.
    virtual void SetScrollBar(bool bHorizontal, int32_t nPos, int32_t nPage, int32_t nRange,
                              bool bShown) = 0;
    // The content moves with a position that changed by the distance.
    virtual void ScrollContent(CPoint distance) = 0;
};

class CEditorScroller {
public:
    // What a scroll bar asks for.
    enum ERequest {
        kLineUp,
        kLineDown,
        kPageUp,
        kPageDown,
        kThumbTrack,
        kThumbPosition,
        kTop,
        kBottom,
        kEndScroll,
    };
    static constexpr int32_t kLineStep = 60;

    void Attach(IEditorScrollTarget* target) { m_pTarget = target; }
    void Detach() { m_pTarget = nullptr; }
    IEditorScrollTarget* GetTarget() const { return m_pTarget; }

    // Sets the size of the content and updates the bars.
    void SetDisplaySize(CSize size);
    // Fits the bars to the window's size (after it changed).
    void UpdateScrollInfo();
    // A scroll bar's request; nTrackPos is the thumb's position for the thumb requests.
    void OnScroll(bool bHorizontal, ERequest request, int32_t nTrackPos);

    CSize GetDisplaySize() const { return m_display; }
    CSize GetPageSize() const { return m_page; }
    CPoint GetScrollPos() const { return m_pos; }

private:
    // One direction's update; returns the new position.
    int32_t UpdateAxis(bool bHorizontal, int32_t nWindow, int32_t nDisplay, int32_t& nPage,
                       int32_t nPos);

    IEditorScrollTarget* m_pTarget = nullptr; // not owned
    CSize m_page;
    CSize m_display{20, 20};
    CPoint m_pos;
};
