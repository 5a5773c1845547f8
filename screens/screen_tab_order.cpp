/*
 * Puts a screen's controls in order by their TabOrder value. Creating windows and finding tab
 * stops both work on a sorted list of borrowed pointers and leave the screen's own list alone;
 * only SortControlsByTabOrder changes that list.
 */
#include "screens/screen_tab_order.h"

#include "screens/ctrl_window.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

std::vector<CVYXCtrlBase*> CScreenTabOrder::ControlsInTabOrder(CVYXScreenBase& screen)
{
    std::vector<CVYXCtrlBase*> ordered;
    for (const auto& control : screen.GetControls())
        ordered.push_back(control.get());
    // The sort has to be stable, since controls may share a TabOrder and must then keep their list
    // order.
    std::stable_sort(ordered.begin(), ordered.end(), [](CVYXCtrlBase* a, CVYXCtrlBase* b) {
        return a->GetTabOrder() < b->GetTabOrder();
    });
    return ordered;
}

namespace {

bool IsTabStop(const CVYXCtrlBase& control)
{
    switch (control.GetType()) {
    case kCtrlStaticText:
    case kCtrlProgressBar:
    case kCtrlGroupBox: return false;
    default: break;
    }
    // A control without a live window is no tab stop, so TabStops gives a useful answer only once
    // the windows have been created.
    const ICtrlWindow* window = control.GetWindow();
    return window && window->IsWindow() && control.IsVisible() && control.IsEnabled();
}

} // namespace

std::vector<CVYXCtrlBase*> CScreenTabOrder::TabStops(CVYXScreenBase& screen)
{
    std::vector<CVYXCtrlBase*> items = ControlsInTabOrder(screen);
    std::erase_if(items, [](const CVYXCtrlBase* control) { return !IsTabStop(*control); });
    return items;
}

void CScreenTabOrder::CreateControlWindows(CVYXScreenBase& screen, IScreenHost* parent,
                                           CPoint origin, CPoint offset)
{
    for (CVYXCtrlBase* control : ControlsInTabOrder(screen))
        control->Create(parent, &screen, origin, offset);
}

void CScreenTabOrder::SortControlsByTabOrder(CVYXScreenBase& screen)
{
    CControlList& controls = screen.GetControls();
    // Stops after the first pass without a swap. TabOrders 3, 1, 2 become 1, 2, 3 in the first
    // pass, and the second finds nothing to do. A list of fewer than two controls gets no pass.
    // The swaps exchange the list's smart pointers, so plain pointers to the controls stay valid.
    for (size_t pass = 1; pass < controls.size(); ++pass) {
        bool bSwapped = false;
        for (size_t i = 0; i + 1 < controls.size(); ++i) {
            if (controls[i]->GetTabOrder() > controls[i + 1]->GetTabOrder()) {
                std::swap(controls[i], controls[i + 1]);
                bSwapped = true;
            }
        }
        if (!bSwapped)
            break;
    }
}
