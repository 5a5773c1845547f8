#pragma once
// The window of a check-box control: a click toggles it and reports "Checked" (message 110)
// through the control, which keeps the state.
#include "screens/check_box_window.h"
#include "screens/ui/check_wnd_base.h"
#include "screens/ui/ctrl_window_handle.h"

class CVYXCtrlCheckBox;

class CCtrlCheckBoxWnd : public CCheckWndBase {
public:
    CCtrlCheckBoxWnd(wxWindow* parent, CVYXCtrlCheckBox* control, const CCheckBoxWindowSpec& desc,
                     const CCtrlWindowContext& context);

protected:
    void OnClick() override;
};

class CCheckBoxWindowHandle final
    : public CCtrlWindowHandle<ICheckBoxWindow, CCtrlCheckBoxWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    std::string GetWindowText() const override;
    void SetLabel(std::string_view text) override;
    int32_t GetCheck() const override;
    void SetCheck(int32_t nCheck) override;
    void PostClick() override;
};
