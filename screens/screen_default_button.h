#pragma once
// Which button of a shown screen carries the default push-button style, so that Enter presses
// it. The user interface gives that button's window the default style and every other button
// window the plain one, after each move of the keyboard focus.
#include <cstdint>

class CVYXScreenBase;
class ICtrlWindow;

class CScreenDefaultButton {
public:
    // A navigation button (IDs 100 to 103) whose live window has the focus keeps the style.
    // Otherwise the first of Next (100), Cancel (102), Back (101) and Help (103) whose window is
    // live and that is visible and enabled. 0 when no button qualifies: then none has it.
    static int32_t Choose(CVYXScreenBase& screen, const ICtrlWindow* focused);
};
