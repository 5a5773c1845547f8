/*
 * Paints a combo field, keeps its items, selection and text, and reports what the user changes to
 * the control. A choice from the menu or the keyboard goes through SelectByUser, which sets the
 * selection and then posts a report; SetCurSel and SetText change the same state silently. With a
 * native edit present, typed text arrives in OnEditText and m_strText follows it as the last
 * accepted text. The handle at the end turns the control's narrow strings into wxString and back,
 * and gives neutral results when there is no window.
 */
#include "screens/ui/ctrl_combo_box_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/ui/ctrl_combo_edit_wnd.h"
#include "screens/vyx_ctrl_combo_box.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(CCtrlComboBoxWnd, wxWindow)
    EVT_PAINT(CCtrlComboBoxWnd::OnPaint)
    EVT_SIZE(CCtrlComboBoxWnd::OnSize)
    EVT_LEFT_DOWN(CCtrlComboBoxWnd::OnLeftDown)
    EVT_KEY_DOWN(CCtrlComboBoxWnd::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

constexpr int kButtonWidth = 17;
constexpr int kMargin = 3;
// Item i gets menu id 1 + i. A dismissed menu returns wxID_NONE, which is negative, so DropList
// can tell it from a choice by comparing with this id.
constexpr int kFirstMenuId = 1;

} // namespace

CCtrlComboBoxWnd::CCtrlComboBoxWnd(wxWindow* parent, CVYXCtrlComboBox* control,
                                   const CComboBoxWindowSpec& desc,
                                   const CCtrlWindowContext& context)
    : m_Link(control, desc.nCtrlID, context, CtrlRelayKind::kButtons),
      m_bSorted(desc.dwStyle & CBS_SORT),
      m_crText(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_crBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
{
    // Paint fills the whole client area through a buffered DC, so the system must not erase the
    // background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(desc.rect);
    Create(parent, WxIdOfCtrl(desc.nCtrlID), where.GetPosition(), where.GetSize(),
           wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_SUNKEN);
    m_Link.Attach(*this);
    ApplyQMFont(*this, desc.font);
    if (desc.colors) {
        m_crText = ColourFromRef(desc.colors->crText);
        m_crBackground = ColourFromRef(desc.colors->crBackground);
    }
    // Font and colours have to be in place before the edit is created below, because the edit
    // copies them from this window in its constructor.
    SetForegroundColour(m_crText);
    SetBackgroundColour(m_crBackground);
    // The height comes from the font and not from desc.rect, so this must follow ApplyQMFont. A
    // character height of 13 gives a field of 23.
    SetSize(-1, FieldHeight());
    if (desc.dwStyle & WS_DISABLED)
        wxWindow::Enable(false);
    // The low two bits hold the combo kind as one value. CBS_DROPDOWNLIST is 3 and contains the
    // bit of CBS_DROPDOWN (2), so testing that bit alone would also give a drop-down list an edit.
    const bool bWithEdit = (desc.dwStyle & 0x3) == CBS_DROPDOWN;
    if (!bWithEdit || m_Link.IsDesignMode())
        return;
    // Measured after SetSize, so the edit fits the final field. A client width of 117 leaves 117 -
    // 17 - 3 = 97 for the edit, between the left margin and the button.
    const wxSize client = GetClientSize();
    m_pEdit = new CCtrlComboEditWnd(
        this, wxRect(kMargin, 0, client.GetWidth() - kButtonWidth - kMargin, client.GetHeight()),
        wxString());
    m_pEdit->Bind(wxEVT_TEXT, &CCtrlComboBoxWnd::OnEditText, this);
    // Keys pressed in the edit go to the edit and not to this window, so the same handler is bound
    // there to keep the arrow keys and F4 working.
    m_pEdit->Bind(wxEVT_KEY_DOWN, &CCtrlComboBoxWnd::OnKeyDown, this);
    m_Link.Attach(*m_pEdit);
}

int CCtrlComboBoxWnd::FieldHeight() const
{
    return GetCharHeight() + 10;
}

int CCtrlComboBoxWnd::ListItemHeight() const
{
    return GetCharHeight() + 2;
}

int CCtrlComboBoxWnd::AddString(const wxString& text)
{
    // With sorting on, upper_bound finds the place without regard to case and puts equal texts
    // after those already there: adding "BEE" to "ant", "bee" gives index 2. The search relies on
    // the items already being in that order; SetSorted sets the flag but does not reorder them.
    auto where = m_aItems.end();
    if (m_bSorted) {
        where = std::upper_bound(m_aItems.begin(), m_aItems.end(), text,
                                 [](const wxString& t, const Item& item) {
                                     return t.CmpNoCase(item.text) < 0;
                                 });
    }
    const int nAt = static_cast<int>(where - m_aItems.begin());
    m_aItems.insert(where, Item{text});
    // Keeps the selection on the same item when one is put before it: with item 2 selected, an
    // insert at 1 makes it 3. No selection (-1) is never shifted, since nAt is at least 0.
    if (m_nCurSel >= nAt)
        ++m_nCurSel;
    return nAt;
}

int CCtrlComboBoxWnd::InsertString(int nIndex, const wxString& text)
{
    // A negative index or one past the end appends. The position is taken as given even when
    // sorting is on, unlike in AddString.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_aItems.size()))
        nIndex = static_cast<int>(m_aItems.size());
    m_aItems.insert(m_aItems.begin() + nIndex, Item{text});
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    return nIndex;
}

void CCtrlComboBoxWnd::ResetContent()
{
    m_aItems.clear();
    m_nCurSel = -1;
    SetText(wxString());
}

void CCtrlComboBoxWnd::SetItemData(int nIndex, uint32_t nData)
{
    if (nIndex >= 0 && nIndex < static_cast<int>(m_aItems.size()))
        m_aItems[nIndex].nData = nData;
}

void CCtrlComboBoxWnd::SetCurSel(int nIndex)
{
    // The index is checked before it is used, so a bad one clears both the selection and the text
    // instead of reading outside the vector.
    const bool bValid = nIndex >= 0 && nIndex < static_cast<int>(m_aItems.size());
    m_nCurSel = bValid ? nIndex : -1;
    SetText(bValid ? m_aItems[nIndex].text : wxString());
}

// "CurSel" counts from 1, -1 for none; "Text" is the selected item's, empty for none.
void CCtrlComboBoxWnd::SelectByUser(int nIndex)
{
    SetCurSel(nIndex);
    // The report gets its own copies of index and text, so it does not depend on the list staying
    // unchanged until it runs.
    const int32_t nSel = m_nCurSel;
    std::string text;
    WxToAnsi(m_nCurSel >= 0 ? m_aItems[m_nCurSel].text : wxString(), &text);
    m_Link.Post<CVYXCtrlComboBox>([nSel, text](CVYXCtrlComboBox& control) {
        control.ReportSelectionChange(nSel, text);
    });
}

wxString CCtrlComboBoxWnd::GetText() const
{
    // The edit is the source of the text where there is one; otherwise the painted string is.
    return m_pEdit ? m_pEdit->GetValue() : m_strText;
}

void CCtrlComboBoxWnd::SetText(const wxString& text)
{
    m_strText = text;
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so text set by the program does not come
    // back through OnEditText as a user's edit.
    if (m_pEdit)
        m_pEdit->ChangeValue(text);
    Refresh();
}

bool CCtrlComboBoxWnd::Enable(bool bEnable)
{
    const bool bChanged = wxWindow::Enable(bEnable);
    // Paint picks its colours and the button's look from the enabled state, so a change needs a
    // repaint.
    Refresh();
    return bChanged;
}

wxRect CCtrlComboBoxWnd::ButtonRect(const wxRect& rect) const
{
    // GetRight() is the last column inside the rectangle, hence the + 1. For x 0 and width 100 the
    // button starts at 99 + 1 - 17 = 83 and covers 83 to 99.
    return wxRect(rect.GetRight() + 1 - kButtonWidth, rect.y, kButtonWidth, rect.height);
}

void CCtrlComboBoxWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCtrlComboBoxWnd::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetBackground(wxBrush(IsEnabled() ? m_crBackground
                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? m_crText
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxRect button = ButtonRect(rect);
    const wxRect text(rect.x + kMargin, rect.y, button.x - rect.x - kMargin, rect.height);
    // Clipping keeps a long text from running under the button. It is lifted before the button is
    // drawn, as the button lies outside this region.
    dc.SetClippingRegion(text);
    dc.DrawLabel(m_strText, text, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
    const int flags = IsEnabled() ? 0 : int{wxCONTROL_DISABLED};
    wxRendererNative::GetGeneric().DrawComboBoxDropButton(this, dc, button, flags);
}

void CCtrlComboBoxWnd::OnSize(wxSizeEvent& event)
{
    // Size events can come while there is no edit: during construction, in design mode, or for a
    // combo kind without one.
    if (m_pEdit) {
        const wxSize client = GetClientSize();
        m_pEdit->SetSize(kMargin, 0, client.GetWidth() - kButtonWidth - kMargin,
                         client.GetHeight());
    }
    Refresh();
    event.Skip();
}

void CCtrlComboBoxWnd::DropList()
{
    if (m_aItems.empty())
        return;
    wxMenu menu;
    for (size_t i = 0; i < m_aItems.size(); ++i)
        menu.AppendRadioItem(kFirstMenuId + static_cast<int>(i), m_aItems[i].text);
    if (m_nCurSel >= 0)
        menu.Check(kFirstMenuId + m_nCurSel, true);
    // The menu opens at the field's left edge, just below it, and the call returns only when the
    // menu has closed.
    const int nChosen = GetPopupMenuSelectionFromUser(menu, 0, GetSize().GetHeight());
    if (nChosen >= kFirstMenuId)
        SelectByUser(nChosen - kFirstMenuId);
}

void CCtrlComboBoxWnd::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    DropList();
}

void CCtrlComboBoxWnd::OnKeyDown(wxKeyEvent& event)
{
    // Skipping leaves the key to its normal handling, so an edit over an empty list still gets its
    // arrow keys.
    if (m_Link.IsDesignMode() || !IsEnabled() || m_aItems.empty()) {
        event.Skip();
        return;
    }
    const int nLast = static_cast<int>(m_aItems.size()) - 1;
    switch (event.GetKeyCode()) {
    case WXK_UP:
        // With nothing selected (-1), both Up and Down land on item 0: max(0, -2) here and
        // min(nLast, 0) below.
        SelectByUser(std::max(0, m_nCurSel - 1));
        return;
    case WXK_DOWN:
        SelectByUser(std::min(nLast, m_nCurSel + 1));
        return;
    case WXK_F4:
        DropList();
        return;
    default:
        event.Skip();
    }
}

// A character the code page cannot hold is refused with a message and the text kept.
void CCtrlComboBoxWnd::OnEditText(wxCommandEvent&)
{
    std::string text;
    // m_strText still holds the last accepted text at this point, so it can be put back.
    // ChangeValue raises no new text event, and nothing is reported for the refused input.
    if (!WxToAnsiOrRefuse(m_pEdit->GetValue(), &text, this)) {
        m_pEdit->ChangeValue(m_strText);
        return;
    }
    // Stored directly and not through SetText, which would write the value back into the edit
    // while the user types. The selected index stays as it was.
    m_strText = m_pEdit->GetValue();
    m_Link.Post<CVYXCtrlComboBox>(
        [text](CVYXCtrlComboBox& control) { control.ReportEditChange(text); });
}

int32_t CComboBoxWindowHandle::AddString(std::string_view text)
{
    CCtrlComboBoxWnd* window = Wnd();
    // Without a window the result is -1, which no real position can be.
    return window ? window->AddString(AnsiToWx(std::string(text))) : -1;
}

int32_t CComboBoxWindowHandle::InsertString(int32_t nIndex, std::string_view text)
{
    CCtrlComboBoxWnd* window = Wnd();
    return window ? window->InsertString(nIndex, AnsiToWx(std::string(text))) : -1;
}

void CComboBoxWindowHandle::ResetContent()
{
    if (CCtrlComboBoxWnd* window = Wnd())
        window->ResetContent();
}

int32_t CComboBoxWindowHandle::GetCount() const
{
    CCtrlComboBoxWnd* window = Wnd();
    return window ? static_cast<int32_t>(window->Items().size()) : 0;
}

std::string CComboBoxWindowHandle::GetLBText(int32_t nIndex) const
{
    std::string text;
    CCtrlComboBoxWnd* window = Wnd();
    // An index outside the list gives an empty string, the same result as an item with empty text.
    if (window && nIndex >= 0 && nIndex < GetCount())
        WxToAnsi(window->Items()[nIndex].text, &text);
    return text;
}

void CComboBoxWindowHandle::SetItemData(int32_t nIndex, uint32_t nData)
{
    if (CCtrlComboBoxWnd* window = Wnd())
        window->SetItemData(nIndex, nData);
}

uint32_t CComboBoxWindowHandle::GetItemData(int32_t nIndex) const
{
    CCtrlComboBoxWnd* window = Wnd();
    if (!window || nIndex < 0 || nIndex >= GetCount())
        return 0;
    return window->Items()[nIndex].nData;
}

int32_t CComboBoxWindowHandle::FindStringExact(std::string_view text) const
{
    const wxString wanted = AnsiToWx(std::string(text));
    // Wnd() is used unchecked inside the loop because GetCount() is 0 without a window. The
    // comparison ignores case and the first match wins.
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (Wnd()->Items()[i].text.IsSameAs(wanted, false))
            return i;
    }
    return -1;
}

void CComboBoxWindowHandle::SetCurSel(int32_t nIndex)
{
    if (CCtrlComboBoxWnd* window = Wnd())
        window->SetCurSel(nIndex);
}

int32_t CComboBoxWindowHandle::GetCurSel() const
{
    CCtrlComboBoxWnd* window = Wnd();
    return window ? window->GetCurSel() : -1;
}

std::string CComboBoxWindowHandle::GetWindowText() const
{
    std::string text;
    if (CCtrlComboBoxWnd* window = Wnd())
        WxToAnsi(window->GetText(), &text);
    return text;
}

void CComboBoxWindowHandle::SetWindowText(std::string_view text)
{
    if (CCtrlComboBoxWnd* window = Wnd())
        window->SetText(AnsiToWx(std::string(text)));
}

void CComboBoxWindowHandle::AddSortStyle()
{
    // Affects later AddString calls; items already in the list keep their order.
    if (CCtrlComboBoxWnd* window = Wnd())
        window->SetSorted();
}

int32_t CComboBoxWindowHandle::GetItemHeight(int32_t nIndex) const
{
    CCtrlComboBoxWnd* window = Wnd();
    if (!window)
        return 0;
    // A negative index asks for the height of the field itself, any other for that of a list row.
    // A character height of 13 gives 23 and 15.
    return nIndex < 0 ? window->FieldHeight() : window->ListItemHeight();
}

int32_t CComboBoxWindowHandle::GetClientWidth() const
{
    CCtrlComboBoxWnd* window = Wnd();
    return window ? window->GetClientSize().GetWidth() : 0;
}

void CComboBoxWindowHandle::SetSize(CSize size)
{
    if (CCtrlComboBoxWnd* window = Wnd())
        window->SetClientSize(size.cx, window->GetClientSize().GetHeight());
}

void CCtrlComboBoxWnd::SetFocus()
{
    if (m_pEdit)
        m_pEdit->SetFocus();
    else
        wxWindow::SetFocus();
}
