#pragma once
// The window that hosts a shown screen: the designer's screen window or the preview. The screen
// designer implements it; core code keeps a pointer (never owned) and calls it for what only a
// window can do.
#include "screens/screen_geometry.h"

#include <cstdint>

class CVYXScreenBase;
class ICtrlWindow;
class ICtrlWindowFactory;

class IScreenHost {
public:
    // The selection message: posted to the host with the control's ID when a control becomes
    // selected in the layout editor. The ID, not the control, so that a control deleted before
    // the message arrives is found missing rather than touched.
    static constexpr unsigned kSelectionMessage = 0x422; // WM_USER + 34

    virtual ~IScreenHost() = default;

    // False once the window behind the object has gone.
    virtual bool IsWindow() const = 0;
    virtual CRect GetClientRect() const = 0;
    // Posts (never sends) kSelectionMessage with the control's ID as WPARAM and 0 as LPARAM.
    virtual void PostSelectionMessage(int32_t nCtrlID) = 0;
    // What the host offers its controls: their windows, measuring, theme, repaints and focus.
    // A host that makes no windows keeps this default, which answers null everywhere.
    virtual ICtrlWindowFactory& CtrlWindows();
    // Keyboard navigation between the control windows of the screen, asked for by a control
    // window: Tab (backwards with Shift) and the arrow keys within a row of radio buttons.
    virtual void TabToNextControl(CVYXScreenBase& screen, bool bBackwards, ICtrlWindow* from) = 0;
    virtual void MoveRadioSelection(CVYXScreenBase& screen, int nVirtualKey, ICtrlWindow* from) = 0;
};
