#include "screens/screen_tab_order.h"

#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

std::vector<CVYXCtrlBase*> CScreenTabOrder::ControlsInTabOrder(CVYXScreenBase& screen)
{
    std::vector<CVYXCtrlBase*> ordered;
    for (const auto& control : screen.GetControls())
        ordered.push_back(control.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](CVYXCtrlBase* a, CVYXCtrlBase* b) {
        return a->GetTabOrder() < b->GetTabOrder();
    });
    return ordered;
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
