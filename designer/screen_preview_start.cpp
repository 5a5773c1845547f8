/*
 * Carries out the steps that bring a screen into the live preview, from choosing it to giving one
 * of its controls the focus. The steps keep no state of their own and work on the screen passed
 * in. The focus choice is remembered in that screen, so a later FocusControl call can return to
 * it.
 */
#include "designer/screen_preview_start.h"

#include "screens/ctrl_window.h"
#include "screens/ctrl_window_factory.h"
#include "screens/footer_buttons.h"
#include "screens/screen_host.h"
#include "screens/screen_tab_order.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_progress_screen_base.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

// Finds the control by comparing window pointers. Null, when no live window is remembered or no
// control here has it, sends FocusControl to the tab order.
CVYXCtrlBase* ControlOfRememberedWindow(CVYXScreenBase& screen)
{
    const ICtrlWindow* window = screen.GetFocusWindow();
    if (!window || !window->IsWindow())
        return nullptr;
    for (const auto& control : screen.GetControls()) {
        if (control->GetWindow() == window)
            return control.get();
    }
    return nullptr;
}

} // namespace

CVYXScreenBase*
CScreenPreviewStart::FindStartScreen(const std::vector<std::unique_ptr<CVYXScreenBase>>& screens,
                                     std::string_view name)
{
    if (screens.empty())
        return nullptr;
    auto named = std::find_if(screens.begin(), screens.end(),
                              [name](const auto& screen) { return screen->m_strName == name; });
    // The empty name is tested here too, so that it gives the first screen and not a later one
    // whose own name is empty.
    return name.empty() || named == screens.end() ? screens.front().get() : named->get();
}

std::string CScreenPreviewStart::WindowTitle(CVYXScreenBase& screen)
{
    const CVYXLanguageFile* table = screen.GetLanguageSelector().GetCurrent();
    const CVYXMessageID* message = table ? table->FindMessage("IDS_WINDOW_TITLE") : nullptr;
    return message ? screen.ExpandVariables(message->m_strText) : std::string();
}

void CScreenPreviewStart::RunPreload(CVYXScreenBase& screen)
{
    auto* progress = dynamic_cast<CVYXProgressScreenBase*>(&screen);
    // Set before the event and reset after it, so whatever the event runs sees the page as
    // running.
    if (progress)
        progress->m_bRunning = true;
    CFooterButtons::RunEvent(screen, "On Preload");
    if (progress)
        progress->m_bRunning = false;
}

void CScreenPreviewStart::ApplyVisibleFlags(CVYXScreenBase& screen)
{
    // Writing the flag back unchanged is deliberate: the setter passes it on to the control's
    // window.
    for (const auto& control : screen.GetControls())
        control->SetVisible(control->IsVisible());
}

CVYXCtrlBase* CScreenPreviewStart::FocusControl(CVYXScreenBase& screen)
{
    CVYXCtrlBase* control = ControlOfRememberedWindow(screen);
    if (!control) {
        const std::vector<CVYXCtrlBase*> stops = CScreenTabOrder::TabStops(screen);
        if (stops.empty())
            return nullptr;
        control = stops.front();
        screen.SetFocusWindow(control->GetWindow());
    }
    // Without a live host no focus is moved, but the control is still returned and stays
    // remembered.
    if (IScreenHost* host = screen.GetParentWindow(); host && host->IsWindow())
        host->CtrlWindows().FocusControl(*control, kLabelFocusWindow);
    return control;
}
