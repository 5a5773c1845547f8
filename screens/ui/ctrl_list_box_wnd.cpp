/*
 * Gives the control one handle for both the plain and the check list, forwarding each call to the
 * shared list window and converting texts on the way. Reads of a single item go through ItemAt,
 * which covers a missing window and a bad index alike. Check states pass only when the handle was
 * made for a check list.
 */
#include "screens/ui/ctrl_list_box_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/vyx_ctrl_list_box.h"

CCtrlListBoxWnd::CCtrlListBoxWnd(wxWindow* parent, CVYXCtrlListBox* control,
                                 const CListBoxWindowSpec& desc,
                                 const CCtrlWindowContext& context)
    : CCtrlListWndBase(parent, control, desc.rect, desc.nID, desc.bMultiSelect, context)
{
}

CListBoxWindowHandle::CListBoxWindowHandle(CCtrlListWndBase* window, CVYXCtrlListBox* control,
                                           bool bCheckList)
    : CCtrlWindowHandle(window), m_pControl(control), m_bCheckList(bCheckList)
{
}

CListBoxWindowHandle::~CListBoxWindowHandle()
{
    // Runs in the destructor body because the control receives this handle and can still read the
    // items through it; later the members and the base are gone. If the window went first, there
    // is nothing left to hand over.
    if (m_pControl && Wnd())
        m_pControl->TakeItemsFromWindow(*this);
}

const CCtrlListWndBase::Item* CListBoxWindowHandle::ItemAt(int nIndex) const
{
    CCtrlListWndBase* window = Wnd();
    return window ? window->ItemAt(nIndex) : nullptr;
}

void CListBoxWindowHandle::ResetContent()
{
    if (CCtrlListWndBase* window = Wnd())
        window->ResetContent();
}

int CListBoxWindowHandle::InsertString(int nIndex, std::string_view text)
{
    CCtrlListWndBase* window = Wnd();
    // The window takes -1 as "append" and returns the position used, which differs from nIndex in
    // a sorted list. A result of -1 means nothing was inserted.
    return window ? window->InsertString(nIndex, AnsiToWx(std::string(text))) : -1;
}

int CListBoxWindowHandle::DeleteString(int nIndex)
{
    CCtrlListWndBase* window = Wnd();
    // Success returns the number of items left, not the deleted position, so deleting the last
    // remaining item gives 0.
    return window ? window->DeleteString(nIndex) : -1;
}

int CListBoxWindowHandle::GetCount() const
{
    CCtrlListWndBase* window = Wnd();
    return window ? window->GetCount() : 0;
}

std::string CListBoxWindowHandle::GetText(int nIndex) const
{
    std::string text;
    if (const CCtrlListWndBase::Item* item = ItemAt(nIndex))
        WxToAnsi(item->text, &text);
    return text;
}

bool CListBoxWindowHandle::GetSel(int nIndex) const
{
    const CCtrlListWndBase::Item* item = ItemAt(nIndex);
    return item && item->bSelected;
}

void CListBoxWindowHandle::SetSel(int nIndex, bool bSelected)
{
    if (CCtrlListWndBase* window = Wnd())
        window->SetSel(nIndex, bSelected);
}

void CListBoxWindowHandle::SetCurSel(int nIndex)
{
    if (CCtrlListWndBase* window = Wnd())
        window->SetCurSel(nIndex);
}

int32_t CListBoxWindowHandle::GetCheck(int nIndex) const
{
    const CCtrlListWndBase::Item* item = ItemAt(nIndex);
    // A plain list reads as unchecked whatever its items hold, matching SetCheck, which stores
    // nothing for it.
    return m_bCheckList && item ? item->nCheck : 0;
}

void CListBoxWindowHandle::SetCheck(int nIndex, int32_t nState)
{
    CCtrlListWndBase* window = Wnd();
    if (window && m_bCheckList)
        window->SetCheck(nIndex, nState);
}

uint32_t CListBoxWindowHandle::GetItemData(int nIndex) const
{
    const CCtrlListWndBase::Item* item = ItemAt(nIndex);
    return item ? item->nData : 0;
}

void CListBoxWindowHandle::SetItemData(int nIndex, uint32_t nData)
{
    if (CCtrlListWndBase* window = Wnd())
        window->SetItemData(nIndex, nData);
}

void CListBoxWindowHandle::AddSortStyle()
{
    if (CCtrlListWndBase* window = Wnd())
        window->SetSorted();
}

void CListBoxWindowHandle::SetRedraw(bool bRedraw)
{
    // Turning redrawing off lets many inserts go by without a refresh for each; turning it on
    // again repaints once.
    if (CCtrlListWndBase* window = Wnd())
        window->SetRedrawing(bRedraw);
}

void CListBoxWindowHandle::RedrawNow()
{
    if (CCtrlListWndBase* window = Wnd()) {
        // Refresh only marks the window as needing paint; Update carries out that paint before the
        // call returns.
        window->Refresh();
        window->Update();
    }
}
