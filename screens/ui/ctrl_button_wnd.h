#pragma once
// The window of a button control: a themed owner-drawn button whose themed faces come from a
// part cache, whose colours come from the screen's style when it has custom colours, and whose
// click is reported to the control (message 110). In design mode it only relays the mouse.
#include "screens/button_window.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"
#include "screens/ui/theme_part_cache.h"
#include "screens/ui/themed_button.h"

class CVYXCtrlButton;

class CCtrlButtonWnd : public CThemedButton {
public:
    CCtrlButtonWnd(wxWindow* parent, CVYXCtrlButton* control, const CButtonWindowSpec& desc,
                   const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    // Reports the click to the control; the preview clicks the default button through it.
    void OnClicked() override;

protected:
    void DrawBackground(wxDC& dc, wxRect& rect) override;
    bool AcceptsUserInput() const override { return !m_Link.IsDesignMode(); }

private:
    CCtrlWindowLink m_Link;
    CThemePartCache m_PartCache;
};

class CButtonWindowHandle final : public CCtrlWindowHandle<IButtonWindow, CCtrlButtonWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    std::string GetWindowText() const override;
    void SetWindowText(std::string_view text) override;
    void SetDefaultStyle(bool bDefault) override;
    bool IsDefault() const override;
    void PostClick() override;
};
