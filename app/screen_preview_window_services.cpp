/*
 * Joins the screen canvas to the interfaces through which the designer's windows use it, with one
 * class for previews and one for design. The functions returned make these canvases on demand and
 * paint thumbnails. In a preview, a close goes through SendClose to the callback given at
 * creation, and the focused window is traced back to the control it belongs to.
 */
#include "app/screen_preview_window_services.h"

#include "screens/screen_close_target.h"
#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/screen_canvas.h"
#include "screens/ui/screen_thumbnail.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <utility>

namespace {

// The screen canvas in preview mode with real control windows; a screen that closes its window
// (after its Next, Back or Cancel event) calls onClose.
class CPreviewScreenCanvas final : public CScreenCanvas,
                                   public IScreenCloseTarget,
                                   public IScreenPreviewCanvas {
public:
    CPreviewScreenCanvas(wxWindow* parent, std::function<void()> onClose)
        : CScreenCanvas(parent, EMode::Preview, CScreenCanvas::ControlWindows()),
          m_OnClose(std::move(onClose))
    {
    }

    wxWindow* AsWindow() override { return this; }
    // The base class is named because a plain call would find this override again and never end.
    void ShowScreen(CVYXScreenBase* screen) override { CScreenCanvas::ShowScreen(screen); }
    void UpdateDefaultButton(CVYXScreenBase& screen) override
    {
        CScreenCanvas::UpdateDefaultButton(screen);
    }
    ICtrlWindow* GetFocusedControlWindow() override
    {
        // The control windows are the canvas's children, with the control's ID as window ID.
        wxWindow* focused = wxWindow::FindFocus();
        // The focus can lie deeper, in a part of a control's window, so this climbs to the
        // canvas's direct child. It ends at null if the focus is elsewhere or on the canvas
        // itself.
        while (focused && focused->GetParent() != this)
            focused = focused->GetParent();
        CVYXScreenBase* screen = GetScreen();
        if (!focused || !screen)
            return nullptr;
        // The ID may match no control of the screen shown, so the result is checked before its
        // window is asked for.
        CVYXCtrlBase* control = screen->FindControlByID(CtrlIdOfWx(focused->GetId()));
        return control ? control->GetWindow() : nullptr;
    }
    void SendClose() override
    {
        // Calling an empty std::function would throw.
        if (m_OnClose)
            m_OnClose();
    }

private:
    std::function<void()> m_OnClose;
};

// The screen canvas in design mode: the control windows pass the mouse to it.
class CDesignScreenCanvas final : public CScreenCanvas, public IScreenDesignCanvas {
public:
    CDesignScreenCanvas(wxWindow* parent, wxSize size)
        : CScreenCanvas(parent, EMode::Design, CScreenCanvas::ControlWindows(), size)
    {
    }

    wxWindow* AsWindow() override { return this; }
    void ShowScreen(CVYXScreenBase* screen) override { CScreenCanvas::ShowScreen(screen); }
    void SetSelectionHandler(std::function<void(int32_t)> handler) override
    {
        CScreenCanvas::SetSelectionHandler(std::move(handler));
    }
    void SetPaintHook(std::function<void(wxDC&)> hook) override
    {
        CScreenCanvas::SetPaintHook(std::move(hook));
    }
};

} // namespace

SScreenPreviewServices ScreenPreviewWindowServices()
{
    SScreenPreviewServices services;
    services.makeCanvas = [](wxWindow* parent,
                             std::function<void()> onClose) -> IScreenPreviewCanvas* {
        // The canvas is a child window: wxWidgets deletes it with its parent, and the caller gets
        // a pointer it does not own.
        return new CPreviewScreenCanvas(parent, std::move(onClose));
    };
    services.paintScreen = [](CVYXScreenBase& screen) { return CScreenThumbnail::Paint(screen); };
    services.makeDesignCanvas = [](wxWindow* parent, wxSize size) -> IScreenDesignCanvas* {
        return new CDesignScreenCanvas(parent, size);
    };
    return services;
}
