#pragma once
// The window of a radio-button control: a click checks it within its group (the other windows of
// the group's ID range are unchecked) and reports "Checked" (message 110); the arrow keys ask the
// screen to move to the neighbouring radio button.
#include "screens/radio_button_window.h"
#include "screens/ui/check_wnd_base.h"
#include "screens/ui/ctrl_window_handle.h"

class CVYXCtrlRadioButton;

class CVYXRadioButton : public CCheckWndBase {
public:
    CVYXRadioButton(wxWindow* parent, CVYXCtrlRadioButton* control,
                    const CRadioButtonWindowSpec& desc, const CCtrlWindowContext& context);

    // Checks this window and unchecks the others of its control's group range.
    void CheckInGroup();

protected:
    void OnClick() override;
    void OnArrowKey(int nVirtualKey) override { m_Link.Arrow(nVirtualKey); }

private:
    CVYXCtrlRadioButton* m_pControl; // not owned
};

class CRadioButtonWindowHandle final
    : public CCtrlWindowHandle<IRadioButtonWindow, CVYXRadioButton> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    int32_t GetCheck() const override;
    void SetCheck(int32_t nState) override;
    void CheckInGroup() override;
    std::string GetText() const override;
    void SetLabel(std::string_view text) override;
    void PostClick() override;
};
