/*
 * Keeps and paints the items of a list box and turns mouse and keyboard input into selection
 * changes for the control. Items, the first visible index m_nTop and the caret m_nCaret are the
 * shared state: input and the setters change them, then Refresh leads to Paint, which draws from
 * m_nTop down. Derived lists join in through BoxWidth, DrawBox, OnItemClick and OnSpace. User
 * changes end in ReportSelectionChange, while the public setters report nothing.
 */
#include "screens/ui/ctrl_list_wnd_base.h"

#include "screens/ctrl_event_message.h"
#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/drawn_scroll_bar.h"
#include "screens/vyx_ctrl_list_box.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

// A double click replaces the second press event, so it shares the press handler; otherwise two
// quick clicks would count as one.
wxBEGIN_EVENT_TABLE(CCtrlListWndBase, wxWindow)
    EVT_PAINT(CCtrlListWndBase::OnPaint)
    EVT_LEFT_DOWN(CCtrlListWndBase::OnLeftDown)
    EVT_LEFT_DCLICK(CCtrlListWndBase::OnLeftDown)
    EVT_LEFT_UP(CCtrlListWndBase::OnLeftUp)
    EVT_MOUSEWHEEL(CCtrlListWndBase::OnWheel)
    EVT_KEY_DOWN(CCtrlListWndBase::OnKeyDown)
    EVT_SET_FOCUS(CCtrlListWndBase::OnFocus)
    EVT_KILL_FOCUS(CCtrlListWndBase::OnFocus)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTextGap = 3;

} // namespace

CCtrlListWndBase::CCtrlListWndBase(wxWindow* parent, CVYXCtrlListBox* control, const CRect& rect,
                                   int32_t nID, bool bMultiSelect,
                                   const CCtrlWindowContext& context)
    : m_Link(control, nID, context, CtrlRelayKind::kLists), m_pControl(control),
      m_bMultiSelect(bMultiSelect),
      m_crText(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_crBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(rect);
    Create(parent, WxIdOfCtrl(nID), where.GetPosition(), where.GetSize(),
           wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_SUNKEN);
    m_Link.Attach(*this);
}

const CCtrlListWndBase::Item* CCtrlListWndBase::ItemAt(int nIndex) const
{
    // The range check that the setters and the key handler rely on; -1, used for "no item", gives
    // null.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return &m_aItems[nIndex];
}

void CCtrlListWndBase::ResetContent()
{
    // The top index and the caret refer to positions in the vector, so they are reset together
    // with it.
    m_aItems.clear();
    m_nTop = 0;
    m_nCaret = -1;
    Refresh();
}

int CCtrlListWndBase::InsertString(int nIndex, const wxString& text)
{
    // Both -1 and GetCount() append. Anything further out is refused, before an iterator is formed
    // from it.
    if (nIndex < -1 || nIndex > GetCount())
        return -1;
    auto where = nIndex < 0 ? m_aItems.end() : m_aItems.begin() + nIndex;
    // Sorting overrides the requested position. Equal texts, compared without case, go after those
    // already there: "bee" into "ant", "Bee", "cat" lands at 2.
    if (m_bSorted) {
        where = std::upper_bound(m_aItems.begin(), m_aItems.end(), text,
                                 [](const wxString& t, const Item& item) {
                                     return t.CmpNoCase(item.text) < 0;
                                 });
    }
    const int nAt = static_cast<int>(where - m_aItems.begin());
    m_aItems.insert(where, Item{text});
    if (m_bRedraw)
        Refresh();
    return nAt;
}

int CCtrlListWndBase::DeleteString(int nIndex)
{
    if (!ItemAt(nIndex))
        return -1;
    m_aItems.erase(m_aItems.begin() + nIndex);
    // Keeps the caret inside the list: with three items and the caret at 2, a deletion gives
    // min(2, 1) = 1, and an emptied list gives -1.
    m_nCaret = std::min(m_nCaret, GetCount() - 1);
    Refresh();
    return GetCount();
}

void CCtrlListWndBase::SetSel(int nIndex, bool bSelected)
{
    // Index -1 stands for the whole list, to select or clear every item at once.
    if (nIndex == -1) {
        for (Item& item : m_aItems)
            item.bSelected = bSelected;
    } else if (ItemAt(nIndex)) {
        m_aItems[nIndex].bSelected = bSelected;
    }
    Refresh();
}

void CCtrlListWndBase::SetCurSel(int nIndex)
{
    // An index of -1 clears the selection and the caret, and EnsureVisible then leaves the scroll
    // position alone.
    SelectOnly(nIndex);
    EnsureVisible(nIndex);
}

void CCtrlListWndBase::SelectOnly(int nIndex)
{
    for (int i = 0; i < GetCount(); ++i)
        m_aItems[i].bSelected = i == nIndex;
    m_nCaret = ItemAt(nIndex) ? nIndex : -1;
    Refresh();
}

void CCtrlListWndBase::SetCheck(int nIndex, int32_t nCheck)
{
    if (ItemAt(nIndex))
        m_aItems[nIndex].nCheck = nCheck;
    Refresh();
}

void CCtrlListWndBase::SetItemData(int nIndex, uint32_t nData)
{
    if (ItemAt(nIndex))
        m_aItems[nIndex].nData = nData;
}

void CCtrlListWndBase::SetColors(const wxColour& text, const wxColour& background)
{
    m_crText = text;
    m_crBackground = background;
    Refresh();
}

void CCtrlListWndBase::SetRedrawing(bool bRedraw)
{
    m_bRedraw = bRedraw;
    if (bRedraw)
        Refresh();
}

bool CCtrlListWndBase::Enable(bool bEnable)
{
    const bool bChanged = wxWindow::Enable(bEnable);
    Refresh();
    return bChanged;
}

int CCtrlListWndBase::ItemHeight() const
{
    // Rows with a box are at least 15 high so that a small font does not squeeze it: a character
    // height of 11 gives 15 with a box and 13 without.
    return std::max(GetCharHeight() + 2, BoxWidth() ? 15 : 0);
}

int CCtrlListWndBase::PageItems() const
{
    // Counts whole rows only: a height of 100 with rows of 15 gives 6. The minimum of 1 keeps
    // paging moving in a window lower than one row.
    return std::max(1, GetClientSize().GetHeight() / std::max(1, ItemHeight()));
}

int CCtrlListWndBase::ItemFromPoint(const wxPoint& point) const
{
    const int nIndex = m_nTop + point.y / std::max(1, ItemHeight());
    // The sign of y is tested separately because integer division rounds toward zero, so a point
    // just above the window would otherwise hit the top row. With top 4 and rows of 15, y = 32
    // gives 4 + 2 = 6.
    return point.y >= 0 && nIndex < GetCount() ? nIndex : -1;
}

void CCtrlListWndBase::EnsureVisible(int nIndex)
{
    if (nIndex < 0)
        return;
    // Scrolls no further than needed: up until the item is the first row, or down until it is the
    // last whole one. With top 0 and a page of 6, item 8 gives 8 - 6 + 1 = 3, showing 3 to 8.
    if (nIndex < m_nTop)
        m_nTop = nIndex;
    else if (nIndex >= m_nTop + PageItems())
        m_nTop = nIndex - PageItems() + 1;
    Refresh();
}

void CCtrlListWndBase::OnPaint(wxPaintEvent&)
{
    if (!m_bRedraw)
        return;
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCtrlListWndBase::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetBackground(wxBrush(IsEnabled() ? m_crBackground
                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(GetFont());
    const int nHeight = ItemHeight();
    const wxRect bar = CDrawnScrollBar::BarRect(rect, GetCount(), PageItems());
    // Rows end where the scroll bar begins, so the text is laid out beside it.
    const int nWidth = rect.width - bar.width;
    const bool bFocused = FindFocus() == this;
    // The loop goes by the row's top edge, so a last row that fits only in part is still drawn.
    for (int i = m_nTop, y = rect.y; i < GetCount() && y < rect.GetBottom(); ++i, y += nHeight) {
        const Item& item = m_aItems[i];
        const wxRect row(rect.x, y, nWidth, nHeight);
        DrawBox(dc, wxRect(row.x + 1, row.y, BoxWidth(), row.height), item);
        const wxRect textRect(row.x + BoxWidth() + kTextGap, row.y,
                              nWidth - BoxWidth() - kTextGap, nHeight);
        wxColour text = IsEnabled() ? m_crText : wxColour(128, 128, 128);
        // A disabled list shows no selection, though the items keep theirs.
        if (item.bSelected && IsEnabled()) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            // Widening by the text gap fills the space between box and text but leaves the box
            // itself uncovered.
            dc.DrawRectangle(wxRect(textRect).Inflate(kTextGap, 0));
            text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        }
        dc.SetTextForeground(text);
        dc.DrawLabel(item.text, textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        // The caret is separate from the selection: in a multi-select list it can rest on an item
        // that Ctrl+click has just deselected.
        if (bFocused && i == m_nCaret) {
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(row);
        }
    }
    // Drawn last, since the highlight of a selected row reaches kTextGap pixels past the row into
    // the bar's strip.
    CDrawnScrollBar::Draw(dc, bar, m_nTop, GetCount(), PageItems());
}

void CCtrlListWndBase::ReportSelectionChange()
{
    m_Link.Post<CVYXCtrlBase>([](CVYXCtrlBase& control) {
        CCtrlEventMessage message(control.GetID(), kCtrlMsgSelectionChanged);
        control.SendCtrlMessage(&message);
    });
}

void CCtrlListWndBase::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    SetFocus();
    const wxRect bar = CDrawnScrollBar::BarRect(GetClientRect(), GetCount(), PageItems());
    const int nDirection =
        CDrawnScrollBar::PageDirection(bar, event.GetPosition(), m_nTop, GetCount(), PageItems());
    // The bar is tested before the items because ItemFromPoint looks only at y and would take a
    // press on the bar for a row.
    if (!bar.IsEmpty() && bar.Contains(event.GetPosition())) {
        // Stops where the last page fills the window: with 20 items and a page of 6, a page down
        // from 12 gives 18, held to 14.
        m_nTop = std::clamp(m_nTop + nDirection * PageItems(), 0,
                            std::max(0, GetCount() - PageItems()));
        Refresh();
        return;
    }
    const int nIndex = ItemFromPoint(event.GetPosition());
    // When OnItemClick returns true the click is used up, so neither the selection nor the caret
    // moves and no selection change is reported.
    if (nIndex < 0 || OnItemClick(nIndex, event.GetPosition()))
        return;
    // Ctrl flips just this item and keeps the others; a plain click, or any click in a
    // single-select list, leaves this one alone selected.
    if (m_bMultiSelect && event.ControlDown()) {
        m_aItems[nIndex].bSelected = !m_aItems[nIndex].bSelected;
        m_nCaret = nIndex;
        Refresh();
    } else {
        SelectOnly(nIndex);
    }
    ReportSelectionChange();
}

// The release over an item reports that item through the control; below the last item nothing.
void CCtrlListWndBase::OnLeftUp(wxMouseEvent& event)
{
    const int nIndex = ItemFromPoint(event.GetPosition());
    if (nIndex < 0)
        return;
    m_Link.Post<CVYXCtrlListBox>(
        [nIndex](CVYXCtrlListBox& control) { control.OnItemEvent(nIndex, kCtrlMsgClicked); });
}

void CCtrlListWndBase::OnWheel(wxMouseEvent& event)
{
    if (m_Link.IsDesignMode())
        return;
    // Three rows per wheel notch: a rotation of 120 with a delta of 120 gives 3, which moves the
    // top index up by three. The inner max guards the division against a delta of 0.
    const int nLines = event.GetWheelRotation() / std::max(1, event.GetWheelDelta()) * 3;
    m_nTop = std::clamp(m_nTop - nLines, 0, std::max(0, GetCount() - PageItems()));
    Refresh();
}

void CCtrlListWndBase::OnKeyDown(wxKeyEvent& event)
{
    if (m_Link.IsDesignMode() || !IsEnabled() || GetCount() == 0) {
        event.Skip();
        return;
    }
    // With no caret (-1), Up gives max(0, -2) = 0 and Down gives -1 + 1 = 0, so either key starts
    // at the first item.
    int nNext = m_nCaret;
    switch (event.GetKeyCode()) {
    case WXK_UP:
        nNext = std::max(0, m_nCaret - 1);
        break;
    case WXK_DOWN:
        nNext = std::min(GetCount() - 1, m_nCaret + 1);
        break;
    case WXK_HOME:
        nNext = 0;
        break;
    case WXK_END:
        nNext = GetCount() - 1;
        break;
    case WXK_SPACE:
        OnSpace();
        return;
    default:
        event.Skip();
        return;
    }
    // At either end of the list a repeated key reports nothing new. If the caret's item is not
    // selected, the key goes on and selects it.
    if (nNext == m_nCaret && ItemAt(nNext) && ItemAt(nNext)->bSelected)
        return;
    SetCurSel(nNext);
    ReportSelectionChange();
}

void CCtrlListWndBase::OnFocus(wxFocusEvent& event)
{
    // The dotted caret frame is drawn only with the focus, so gaining or losing it needs a
    // repaint. Skip lets wx finish its own focus handling.
    Refresh();
    event.Skip();
}
