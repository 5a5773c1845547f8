#pragma once
// What the preview windows take from the screen windows, which they may not include: the canvas
// that runs a screen with live control windows, and the painter of a screen into a bitmap. The
// program fills them (app/) and installs them for as long as its windows run; tests install
// their own. Without them a preview session cannot make its window and the preview controls
// render nothing.
#include "foundation/scoped_service.h"

#include <cstdint>
#include <functional>
#include <wx/bitmap.h>

class CVYXScreenBase;
class ICtrlWindow;
class wxDC;
class wxWindow;

// The canvas of a live preview: it shows one screen as the end user sees it.
class IScreenPreviewCanvas {
public:
    virtual ~IScreenPreviewCanvas() = default;

    // The canvas's window (a child of the window it was made for, which owns it).
    virtual wxWindow* AsWindow() = 0;
    // Shows the screen (null: none): the previous screen's windows go; the screen's style images
    // are loaded, it is laid out over the canvas and its control windows are made. The screen
    // must outlive its showing.
    virtual void ShowScreen(CVYXScreenBase* screen) = 0;
    // Gives the default push-button style to the button the screen's focus calls for.
    virtual void UpdateDefaultButton(CVYXScreenBase& screen) = 0;
    // The window of the shown screen's control that holds the keyboard focus, or null.
    virtual ICtrlWindow* GetFocusedControlWindow() = 0;
};

// The canvas of the layout editor: the screen in design mode with its control windows, which pass
// the mouse to the canvas (in its client coordinates, the screen's own).
class IScreenDesignCanvas {
public:
    virtual ~IScreenDesignCanvas() = default;

    // The canvas's window (a child of the window it was made for, which owns it).
    virtual wxWindow* AsWindow() = 0;
    // Shows the screen (null: none), laid out again with new control windows.
    virtual void ShowScreen(CVYXScreenBase* screen) = 0;
    // Called, after a control was selected, with its ID.
    virtual void SetSelectionHandler(std::function<void(int32_t nCtrlID)> handler) = 0;
    // Called with the canvas's paint DC after the screen was painted.
    virtual void SetPaintHook(std::function<void(wxDC& dc)> hook) = 0;
};

struct SScreenPreviewServices {
    // A canvas of the client's screen size (497 x 362) on parent. onClose runs when the shown
    // screen asks its window to close (its Next, Back or Cancel event has run). Null when no
    // canvas can be made.
    std::function<IScreenPreviewCanvas*(wxWindow* parent, std::function<void()> onClose)>
        makeCanvas;
    // The screen painted at its own size without any window; an empty bitmap when it cannot be.
    std::function<wxBitmap(CVYXScreenBase& screen)> paintScreen;
    // A design canvas of the size on parent; null when none can be made.
    std::function<IScreenDesignCanvas*(wxWindow* parent, wxSize size)> makeDesignCanvas;
};

// The services in force; empty ones until the program installs its own.
const SScreenPreviewServices& ScreenPreviewServices();
// Installs the services (null restores the empty ones); the caller keeps them alive.
void SetScreenPreviewServices(const SScreenPreviewServices* services);

template <>
struct ServiceSeam<const SScreenPreviewServices> {
    static const SScreenPreviewServices* Installed() { return &ScreenPreviewServices(); }
    static void Install(const SScreenPreviewServices* services)
    {
        SetScreenPreviewServices(services);
    }
};
