#pragma once
// The window that shows one client screen, in design mode (the designer's screen window: the
// control windows pass their mouse input to it) or as the preview (the controls act). It is the
// screen's host: it lays the screen out in its client area, has the control windows made through
// the ICtrlWindowFactory its creator gives it, paints the screen with CScreenPaint (controls
// without a live window of their own through the control painter), answers the keyboard
// navigation between the control windows and reports the layout editor's selection.
#include "screens/screen_host.h"
#include "screens/ui/host_background.h"
#include "screens/ui/screen_paint_controls.h"
#include "screens/ui/style_images.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <wx/window.h>

class CScreenCanvas : public wxWindow, public IScreenHost, public IHostBackground {
public:
    enum class EMode { Design, Preview };
    // Makes the canvas's control-window factory once the canvas exists (its windows are the
    // canvas's children). An empty maker gives CScreenCanvasWindows: no windows, wx measuring.
    using CtrlWindowsMaker = std::function<std::unique_ptr<ICtrlWindowFactory>(CScreenCanvas&)>;
    // The maker of the real control windows (CWxCtrlWindows), children of the canvas.
    static CtrlWindowsMaker ControlWindows();

    // The client's screen size in the designer.
    static constexpr int kScreenWidth = 497;
    static constexpr int kScreenHeight = 362;

    CScreenCanvas(wxWindow* parent, EMode mode, CtrlWindowsMaker makeCtrlWindows = {},
                  wxSize size = wxSize(kScreenWidth, kScreenHeight));
    ~CScreenCanvas() override;

    // Shows the screen (null shows none): the previous one's windows and images go; the new
    // one's style images are loaded, it is laid out in the client area and its control windows
    // are made. The canvas does not own the screen, which must outlive its showing.
    void ShowScreen(CVYXScreenBase* screen);
    CVYXScreenBase* GetScreen() const { return m_pScreen; }
    EMode GetMode() const { return m_Mode; }
    // Called, some time after a control was selected in design mode, with its ID.
    void SetSelectionHandler(std::function<void(int32_t nCtrlID)> handler);
    // Called with the paint DC after the shown screen was painted (the layout editor's marks).
    void SetPaintHook(std::function<void(wxDC&)> hook) { m_PaintHook = std::move(hook); }

    // IScreenHost
    bool IsWindow() const override;
    CRect GetClientRect() const override;
    void PostSelectionMessage(int32_t nCtrlID) override;
    ICtrlWindowFactory& CtrlWindows() override { return *m_pCtrlWindows; }
    void TabToNextControl(CVYXScreenBase& screen, bool bBackwards, ICtrlWindow* from) override;
    void MoveRadioSelection(CVYXScreenBase& screen, int nVirtualKey, ICtrlWindow* from) override;

    // IHostBackground: the screen's colours, style images, header texts and static texts (the
    // controls that have no window).
    void PaintBackground(wxDC& dc, const wxRect& hostRect, wxPoint at) override;

    // Gives the default push-button style to the button the screen's focus calls for.
    void UpdateDefaultButton(CVYXScreenBase& screen);

private:
    void HideScreen();
    void LayOut();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    EMode m_Mode;
    std::unique_ptr<ICtrlWindowFactory> m_pCtrlWindows;
    CScreenPaintControls m_ControlPainter;
    CScreenStyleImages m_StyleImages;
    CVYXScreenBase* m_pScreen = nullptr; // not owned
    bool m_bPainted = false;             // the shown screen was painted once
    std::function<void(int32_t)> m_SelectionHandler;
    std::function<void(wxDC&)> m_PaintHook;
    bool m_bDestroying = false;
};
