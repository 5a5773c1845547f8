#pragma once
// Everything a control asks of the window hosting its screen beyond the host itself: its window
// (one maker per kind), text measuring, metrics and theme colours, repaints and focus moves. The
// host hands out one factory; the user interface implements it and tests use fakes. A host that
// makes no windows hands out CNoCtrlWindows, and the controls then work on without windows.
#include "foundation/qm_font.h"
#include "screens/button_window.h"
#include "screens/check_box_window.h"
#include "screens/combo_box_window.h"
#include "screens/list_box_window.h"
#include "screens/masked_edit_window.h"
#include "screens/progress_window.h"
#include "screens/radio_button_window.h"
#include "screens/screen_geometry.h"
#include "screens/text_ctrl_windows.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CVYXCtrlBase;
class CVYXCtrlButton;
class CVYXCtrlCheckBox;
class CVYXCtrlComboBox;
class CVYXCtrlEditField;
class CVYXCtrlGroupBox;
class CVYXCtrlListBox;
class CVYXCtrlProgressBar;
class CVYXCtrlRadioButton;
class CVYXCtrlScrollingText;

class ICtrlWindowFactory {
public:
    virtual ~ICtrlWindowFactory() = default;

    // Each maker returns the window as a child of the host, pointing back to the control (it
    // reports to it), or null when the window cannot be made.
    virtual std::unique_ptr<IButtonWindow> CreateButtonWindow(CVYXCtrlButton& control,
                                                              const CButtonWindowSpec& desc) = 0;
    virtual std::unique_ptr<ICheckBoxWindow>
    CreateCheckBoxWindow(CVYXCtrlCheckBox& control, const CCheckBoxWindowSpec& desc) = 0;
    virtual std::unique_ptr<IRadioButtonWindow>
    CreateRadioButtonWindow(CVYXCtrlRadioButton& control, const CRadioButtonWindowSpec& desc) = 0;
    virtual std::unique_ptr<IComboBoxWindow>
    CreateComboBoxWindow(CVYXCtrlComboBox& control, const CComboBoxWindowSpec& desc) = 0;
    virtual std::unique_ptr<IListBoxWindow> CreateListBoxWindow(CVYXCtrlListBox& control,
                                                                const CListBoxWindowSpec& desc) = 0;
    virtual std::unique_ptr<IMaskedEditWindow>
    CreateMaskedEditWindow(CVYXCtrlEditField& control, const CMaskedEditWindowSpec& desc) = 0;
    virtual std::unique_ptr<IProgressWindow>
    CreateProgressWindow(CVYXCtrlProgressBar& control, const CProgressWindowSpec& desc) = 0;
    // The scrolling text's edit window (text mode) and browser (HTML mode), at rect in the host's
    // coordinates with the control's ID.
    virtual std::unique_ptr<IScrollingTextWnd>
    CreateScrollingTextWnd(CVYXCtrlScrollingText& control,
                           const CScrollingTextEditOptions& options, const CRect& rect,
                           int32_t nID) = 0;
    virtual std::unique_ptr<IWebBrowserWnd>
    CreateWebBrowserWnd(CVYXCtrlScrollingText& control, const CRect& rect, int32_t nID) = 0;
    // bDesignMode is the control's flag now; the window keeps it even when the control's changes.
    virtual std::unique_ptr<IGroupBoxWnd> CreateGroupBoxWnd(CVYXCtrlGroupBox& control,
                                                            bool bDesignMode,
                                                            std::string_view caption,
                                                            const CRect& rect, int32_t nID) = 0;

    // The extent of one line of text in the font, as measured for drawing without prefix
    // processing or clipping. False when no device context can be had.
    virtual bool MeasureText(const CQMFont& font, std::string_view text, CSize& extent) = 0;
    // The width of a window border (SM_CXBORDER).
    virtual int32_t GetBorderWidth() = 0;
    // Whether the application draws with the visual style.
    virtual bool IsAppThemed() = 0;
    // The fill-colour hints of the visual style's "PROGRESS" class: the bar's background (part 1)
    // and the chunk (part 3). False, changing nothing, when the application is not themed or the
    // theme data cannot be read.
    virtual bool GetThemeProgressColors(uint32_t& nBackground, uint32_t& nBar) = 0;

    // Marks the rectangle of the host (its coordinates) for repainting, background erased.
    virtual void InvalidateRect(const CRect& rect) = 0;
    // Moves the keyboard focus to the control as a label's mnemonic asks.
    virtual void FocusControl(CVYXCtrlBase& control, LabelFocusKind kind) = 0;
};

// The factory of a host that makes no windows: no window, no measure, no theme, nothing to
// repaint or focus.
class CNoCtrlWindows : public ICtrlWindowFactory {
public:
    std::unique_ptr<IButtonWindow> CreateButtonWindow(CVYXCtrlButton&,
                                                      const CButtonWindowSpec&) override;
    std::unique_ptr<ICheckBoxWindow> CreateCheckBoxWindow(CVYXCtrlCheckBox&,
                                                          const CCheckBoxWindowSpec&) override;
    std::unique_ptr<IRadioButtonWindow>
    CreateRadioButtonWindow(CVYXCtrlRadioButton&, const CRadioButtonWindowSpec&) override;
    std::unique_ptr<IComboBoxWindow> CreateComboBoxWindow(CVYXCtrlComboBox&,
                                                          const CComboBoxWindowSpec&) override;
    std::unique_ptr<IListBoxWindow> CreateListBoxWindow(CVYXCtrlListBox&,
                                                        const CListBoxWindowSpec&) override;
    std::unique_ptr<IMaskedEditWindow>
    CreateMaskedEditWindow(CVYXCtrlEditField&, const CMaskedEditWindowSpec&) override;
    std::unique_ptr<IProgressWindow> CreateProgressWindow(CVYXCtrlProgressBar&,
                                                          const CProgressWindowSpec&) override;
    std::unique_ptr<IScrollingTextWnd> CreateScrollingTextWnd(CVYXCtrlScrollingText&,
                                                              const CScrollingTextEditOptions&,
                                                              const CRect&, int32_t) override;
    std::unique_ptr<IWebBrowserWnd> CreateWebBrowserWnd(CVYXCtrlScrollingText&, const CRect&,
                                                        int32_t) override;
    std::unique_ptr<IGroupBoxWnd> CreateGroupBoxWnd(CVYXCtrlGroupBox&, bool, std::string_view,
                                                    const CRect&, int32_t) override;
    bool MeasureText(const CQMFont&, std::string_view, CSize&) override { return false; }
    int32_t GetBorderWidth() override { return 0; }
    bool IsAppThemed() override { return false; }
    bool GetThemeProgressColors(uint32_t&, uint32_t&) override { return false; }
    void InvalidateRect(const CRect&) override {}
    void FocusControl(CVYXCtrlBase&, LabelFocusKind) override {}
};
