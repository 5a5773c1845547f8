#pragma once
// The window that hosts a shown screen: the designer's screen window or the preview. The screen
// designer implements it; core code keeps a pointer (never owned) and calls it for what only a
// window can do.
#include "screens/screen_geometry.h"

class CVYXCtrlBase;
class CVYXScreenBase;
class ICtrlWindow;

class IScreenHost {
public:
    // The selection message: posted to the host with the control's address when a control
    // becomes selected in the layout editor.
    static constexpr unsigned kSelectionMessage = 0x422; // WM_USER + 34

    virtual ~IScreenHost() = default;

    // False once the window behind the object has gone.
    virtual bool IsWindow() const = 0;
    virtual CRect GetClientRect() const = 0;
    // Posts (never sends) kSelectionMessage with the control as WPARAM and 0 as LPARAM.
    virtual void PostSelectionMessage(CVYXCtrlBase* control) = 0;
    // Keyboard navigation between the control windows of the screen, asked for by a control
    // window: Tab (backwards with Shift) and the arrow keys within a row of radio buttons.
    virtual void TabToNextControl(CVYXScreenBase& screen, bool bBackwards, ICtrlWindow* from) = 0;
    virtual void MoveRadioSelection(CVYXScreenBase& screen, int nVirtualKey, ICtrlWindow* from) = 0;
};
