// Keyboard navigation between the control windows of the canvas's screen. The windows were made
// in tab order, so the tab items are the controls in tab order whose windows can take the focus.
#include "screens/ui/screen_canvas.h"

#include "screens/button_window.h"
#include "screens/ctrl_event_report.h"
#include "screens/ctrl_window_factory.h"
#include "screens/radio_button_window.h"
#include "screens/screen_default_button.h"
#include "screens/screen_tab_order.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kVirtualKeyLeft = 0x25;
constexpr int kVirtualKeyUp = 0x26;
constexpr int kRadioSkipLimit = 33;
constexpr int32_t kFirstRadioID = 600;
constexpr int32_t kLastRadioID = 635;

bool IsRadio(const CVYXCtrlBase* control)
{
    return control && control->GetType() == kCtrlRadioButton;
}

// The tab item after (before, when backwards) from's control, wrapping around as the dialog
// manager does; null when from is not a tab item or is the only one.
CVYXCtrlBase* NextItem(const std::vector<CVYXCtrlBase*>& items, const CVYXCtrlBase* from,
                       bool bBackwards)
{
    auto found = std::find(items.begin(), items.end(), from);
    if (found == items.end() || items.size() < 2)
        return nullptr;
    const size_t count = items.size();
    const size_t index = static_cast<size_t>(found - items.begin());
    return items[bBackwards ? (index + count - 1) % count : (index + 1) % count];
}

CVYXCtrlBase* ControlOfWindow(CVYXScreenBase& screen, const ICtrlWindow* window)
{
    if (!window)
        return nullptr;
    for (const auto& control : screen.GetControls())
        if (control->GetWindow() == window)
            return control.get();
    return nullptr;
}

CVYXCtrlBase* CheckedRadio(CVYXScreenBase& screen)
{
    for (const auto& control : screen.GetControls()) {
        auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(control.get());
        if (radio && radio->GetID() >= kFirstRadioID && radio->GetID() <= kLastRadioID &&
            radio->GetWindow() && radio->GetWindow()->IsWindow() && radio->GetChecked())
            return radio;
    }
    return nullptr;
}

} // namespace

void CScreenCanvas::TabToNextControl(CVYXScreenBase& screen, bool bBackwards, ICtrlWindow* from)
{
    if (!IsWindow())
        return;
    const std::vector<CVYXCtrlBase*> items = CScreenTabOrder::TabStops(screen);
    CVYXCtrlBase* const source = ControlOfWindow(screen, from);
    CVYXCtrlBase* next = NextItem(items, source, bBackwards);
    if (!next) {
        UpdateDefaultButton(screen);
        return;
    }
    if (IsRadio(next) && IsRadio(source)) {
        // Out of a row of radio buttons: past the row, at most 33 steps.
        CVYXCtrlBase* const first = next;
        for (int step = 0; step < kRadioSkipLimit && IsRadio(next); ++step)
            next = NextItem(items, next, bBackwards);
        if (IsRadio(next))
            next = first;
    } else if (IsRadio(next)) {
        // Into a row: onto its checked button.
        if (CVYXCtrlBase* checked = CheckedRadio(screen))
            next = checked;
    }
    screen.SetFocusWindow(next->GetWindow());
    CtrlWindows().FocusControl(*next, kLabelFocusWindow);
    UpdateDefaultButton(screen);
}

void CScreenCanvas::MoveRadioSelection(CVYXScreenBase& screen, int nVirtualKey, ICtrlWindow* from)
{
    if (!IsWindow())
        return;
    const bool bBackwards = nVirtualKey == kVirtualKeyLeft || nVirtualKey == kVirtualKeyUp;
    auto* next = dynamic_cast<CVYXCtrlRadioButton*>(
        NextItem(CScreenTabOrder::TabStops(screen), ControlOfWindow(screen, from), bBackwards));
    if (!next)
        return;
    screen.SetFocusWindow(next->GetWindow());
    next->SetChecked(1);
    CtrlWindows().FocusControl(*next, kLabelFocusWindow);
    auto* window = dynamic_cast<IRadioButtonWindow*>(next->GetWindow());
    CCtrlEventReport(*next, 110).Bool("Checked", window && window->GetCheck() != 0).Send();
    UpdateDefaultButton(screen);
}

void CScreenCanvas::UpdateDefaultButton(CVYXScreenBase& screen)
{
    const int32_t chosen = CScreenDefaultButton::Choose(screen, screen.GetFocusWindow());
    for (const auto& control : screen.GetControls()) {
        auto* button = dynamic_cast<CVYXCtrlButton*>(control.get());
        IButtonWindow* window = button ? button->GetButtonWindow() : nullptr;
        if (window && window->IsWindow())
            window->SetDefaultStyle(button->GetID() == chosen);
    }
}
