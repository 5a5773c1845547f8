#pragma once
// The control windows of a screen shown in a wx window: the factory the host hands its controls.
// It makes every window as a child of the host, answers the visual-style questions through
// g_uxThemeColors and focuses for the controls; measuring, the border width and repaints are the
// window-less host's (CScreenCanvasWindows), so a screen lays out the same with or without
// windows.
// Design mode (the designer) and the preview differ in the windows' input: in design mode the
// windows relay the mouse to the host and report nothing (as the controls' flag says); in the
// preview they act and report to the screen. The preview makes native edits where a person
// types.
#include "screens/ctrl_window_factory.h"
#include "screens/ui/screen_canvas_windows.h"

#include <memory>

class CCtrlWindowRegistry;
class wxWindow;

class CWxCtrlWindows : public ICtrlWindowFactory {
public:
    // parent: the window that hosts the screen; it must outlive the windows made here.
    explicit CWxCtrlWindows(wxWindow* parent);
    ~CWxCtrlWindows() override;

    std::unique_ptr<IButtonWindow> CreateButtonWindow(CVYXCtrlButton& control,
                                                      const CButtonWindowSpec& desc) override;
    std::unique_ptr<ICheckBoxWindow> CreateCheckBoxWindow(CVYXCtrlCheckBox& control,
                                                          const CCheckBoxWindowSpec& desc) override;
    std::unique_ptr<IRadioButtonWindow>
    CreateRadioButtonWindow(CVYXCtrlRadioButton& control,
                            const CRadioButtonWindowSpec& desc) override;
    std::unique_ptr<IComboBoxWindow> CreateComboBoxWindow(CVYXCtrlComboBox& control,
                                                          const CComboBoxWindowSpec& desc) override;
    std::unique_ptr<IListBoxWindow> CreateListBoxWindow(CVYXCtrlListBox& control,
                                                        const CListBoxWindowSpec& desc) override;
    std::unique_ptr<IMaskedEditWindow>
    CreateMaskedEditWindow(CVYXCtrlEditField& control, const CMaskedEditWindowSpec& desc) override;
    std::unique_ptr<IProgressWindow> CreateProgressWindow(CVYXCtrlProgressBar& control,
                                                          const CProgressWindowSpec& desc) override;
    std::unique_ptr<IScrollingTextWnd>
    CreateScrollingTextWnd(CVYXCtrlScrollingText& control,
                           const CScrollingTextEditOptions& options, const CRect& rect,
                           int32_t nID) override;
    std::unique_ptr<IWebBrowserWnd> CreateWebBrowserWnd(CVYXCtrlScrollingText& control,
                                                        const CRect& rect, int32_t nID) override;
    std::unique_ptr<IGroupBoxWnd> CreateGroupBoxWnd(CVYXCtrlGroupBox& control, bool bDesignMode,
                                                    std::string_view caption, const CRect& rect,
                                                    int32_t nID) override;

    bool MeasureText(const CQMFont& font, std::string_view text, CSize& extent) override;
    int32_t GetBorderWidth() override;
    bool IsAppThemed() override;
    bool GetThemeProgressColors(uint32_t& nBackground, uint32_t& nBar) override;
    void InvalidateRect(const CRect& rect) override;
    void FocusControl(CVYXCtrlBase& control, LabelFocusKind kind) override;

private:
    wxWindow* m_pParent; // not owned
    CScreenCanvasWindows m_Host;
    std::shared_ptr<CCtrlWindowRegistry> m_pRegistry;
};
