/*
 * Keeps a scroll position for content larger than its window and has the target move its bars and
 * content to match. UpdateScrollInfo refits the position to new sizes, and OnScroll changes it on
 * request. Both share m_page, where 0 marks an axis without a bar.
 */
#include "designer/editor_scroller.h"

#include <algorithm>

void CEditorScroller::SetDisplaySize(CSize size)
{
    m_display = size;
    UpdateScrollInfo();
}

void CEditorScroller::UpdateScrollInfo()
{
    if (!m_pTarget)
        return;
    const CSize window = m_pTarget->GetUsableSize();
    // The old position is kept so both axes reach the target as one shift.
    const CPoint old = m_pos;
    m_pos.x = UpdateAxis(true, window.cx, m_display.cx, m_page.cx, m_pos.x);
    m_pos.y = UpdateAxis(false, window.cy, m_display.cy, m_page.cy, m_pos.y);
    if (m_pos != old)
        m_pTarget->ScrollContent({m_pos.x - old.x, m_pos.y - old.y});
}

int32_t CEditorScroller::UpdateAxis(bool bHorizontal, int32_t nWindow, int32_t nDisplay,
                                    int32_t& nPage, int32_t nPos)
{
    if (nWindow >= nDisplay) {
        nPage = 0;
        m_pTarget->SetScrollBar(bHorizontal, 0, 0, 0, false);
        return 0;
    }
    // The position keeps its share of the page when the window's size changes.
    if (nWindow > 0 && nPage > 0)
        nPos = static_cast<int32_t>(static_cast<int64_t>(nPos) * nWindow / nPage);
    // Must follow the scaling, which needs the previous page: position 100 with page 200 and
    // window 300 becomes 150.
    nPage = nWindow;
    nPos = std::max(0, std::min(nPos, nDisplay - nPage - 1));
    m_pTarget->SetScrollBar(bHorizontal, nPos, nPage, nDisplay, true);
    return nPos;
}

void CEditorScroller::OnScroll(bool bHorizontal, ERequest request, int32_t nTrackPos)
{
    const int32_t page = bHorizontal ? m_page.cx : m_page.cy;
    const int32_t display = bHorizontal ? m_display.cx : m_display.cy;
    int32_t& pos = bHorizontal ? m_pos.x : m_pos.y;
    // Without a bar there is nothing to scroll.
    if (page <= 0)
        return;
    int32_t next = pos;
    switch (request) {
    case kLineUp: next = pos - kLineStep; break;
    case kLineDown: next = pos + kLineStep; break;
    case kPageUp: next = pos - page; break;
    case kPageDown: next = pos + page; break;
    case kThumbTrack:
    case kThumbPosition: next = nTrackPos; break;
    default: return;
    }
    // Limits the request before the distance is taken: page up from 150 with page 200 gives -50,
    // becomes 0, and scrolls by -150.
    next = std::max(0, std::min(next, display - page));
    if (next == pos)
        return;
    const int32_t distance = next - pos;
    pos = next;
    if (!m_pTarget)
        return;
    m_pTarget->SetScrollBar(bHorizontal, pos, page, display, true);
    m_pTarget->ScrollContent(bHorizontal ? CPoint{distance, 0} : CPoint{0, distance});
}
