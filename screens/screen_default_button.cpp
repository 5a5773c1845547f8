/*
 * Picks the default button in two passes: the focused navigation button first, then a fixed order
 * of preference.
 */
#include "screens/screen_default_button.h"

#include "screens/ctrl_window.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

namespace {

// Relies on the navigation IDs being consecutive.
bool IsNavigationButton(int32_t id) { return id >= kCtrlIDNext && id <= kCtrlIDHelp; }

bool HasLiveWindow(const CVYXCtrlBase& control)
{
    const ICtrlWindow* window = control.GetWindow();
    return window && window->IsWindow();
}

} // namespace

int32_t CScreenDefaultButton::Choose(CVYXScreenBase& screen, const ICtrlWindow* focused)
{
    for (const auto& control : screen.GetControls()) {
        // Visibility and enabled state are not checked here, unlike in the fallback below; a null
        // focus matches nothing.
        if (control->GetType() == kCtrlButton && HasLiveWindow(*control) && focused &&
            control->GetWindow() == focused && IsNavigationButton(control->GetID()))
            return control->GetID();
    }
    // Preference order, not numeric: with Next disabled, a usable Cancel (102) wins over Back
    // (101).
    for (int32_t id : {kCtrlIDNext, kCtrlIDCancel, kCtrlIDBack, kCtrlIDHelp}) {
        const CVYXCtrlBase* button = screen.FindControlByID(id);
        if (button && button->GetType() == kCtrlButton && HasLiveWindow(*button) &&
            button->IsVisible() && button->IsEnabled())
            return id;
    }
    return 0;
}
