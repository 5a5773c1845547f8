#pragma once
// A screen's controls in tab order: the order in which their windows are created (and so the
// order in which Tab visits them), and the one-time sort of the control list itself that the
// screen's first painting does.
#include "screens/screen_geometry.h"

#include <vector>

class CVYXCtrlBase;
class CVYXScreenBase;
class IScreenHost;

class CScreenTabOrder {
public:
    // The controls by ascending TabOrder; controls of equal TabOrder keep their list order. The
    // list itself is not reordered.
    static std::vector<CVYXCtrlBase*> ControlsInTabOrder(CVYXScreenBase& screen);
    // The controls Tab visits, in tab order: those whose window is live, visible and enabled,
    // static texts, progress bars and group boxes left out.
    static std::vector<CVYXCtrlBase*> TabStops(CVYXScreenBase& screen);
    // Creates the control windows in that order; each control's Create gets the parent, the
    // screen and the origin and offset unchanged. Called after Layout.
    static void CreateControlWindows(CVYXScreenBase& screen, IScreenHost* parent, CPoint origin,
                                     CPoint offset);
    // Sorts the control list itself by ascending TabOrder. A bubble sort that moves a control
    // only past a strictly greater TabOrder, so equal values keep their order.
    static void SortControlsByTabOrder(CVYXScreenBase& screen);
};
