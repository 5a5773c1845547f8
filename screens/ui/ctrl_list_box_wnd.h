#pragma once
// The window of a plain list-box control, and the handle the control holds for either list
// window: the handle hands the window's strings back to the control when it goes.
#include "screens/list_box_window.h"
#include "screens/ui/ctrl_list_wnd_base.h"
#include "screens/ui/ctrl_window_handle.h"

class CCtrlListBoxWnd : public CCtrlListWndBase {
public:
    CCtrlListBoxWnd(wxWindow* parent, CVYXCtrlListBox* control, const CListBoxWindowSpec& desc,
                    const CCtrlWindowContext& context);
};

class CListBoxWindowHandle final : public CCtrlWindowHandle<IListBoxWindow, CCtrlListWndBase> {
public:
    CListBoxWindowHandle(CCtrlListWndBase* window, CVYXCtrlListBox* control, bool bCheckList);
    // The strings with their selection, check state and value go back to the control.
    ~CListBoxWindowHandle() override;

    void ResetContent() override;
    int InsertString(int nIndex, std::string_view text) override;
    int DeleteString(int nIndex) override;
    int GetCount() const override;
    std::string GetText(int nIndex) const override;
    bool GetSel(int nIndex) const override;
    void SetSel(int nIndex, bool bSelected) override;
    void SetCurSel(int nIndex) override;
    int32_t GetCheck(int nIndex) const override;
    void SetCheck(int nIndex, int32_t nState) override;
    uint32_t GetItemData(int nIndex) const override;
    void SetItemData(int nIndex, uint32_t nData) override;
    void AddSortStyle() override;
    void SetRedraw(bool bRedraw) override;
    void RedrawNow() override;
    // The painted list clips long strings and has no horizontal scroll range to set.
    void UpdateHorizontalExtent() override {}

private:
    const CCtrlListWndBase::Item* ItemAt(int nIndex) const;

    CVYXCtrlListBox* m_pControl; // not owned
    bool m_bCheckList;
};
