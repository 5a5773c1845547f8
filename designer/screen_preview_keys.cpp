/*
 * Decides what a key does to the previewed screen and tells the caller, through EAfter, whether to
 * pass it on, swallow it or end the preview. OnKeyDown picks one action by a fixed order of tests
 * and keeps no state between calls; ending the preview is left to the caller.
 */
#include "designer/screen_preview_keys.h"

#include "screens/button_window.h"
#include "screens/footer_buttons.h"
#include "screens/masked_edit_window.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_screen_base.h"

namespace {

constexpr const char* kCancelEvent = "On Cancel";

} // namespace

CScreenPreviewKeys::EAfter CScreenPreviewKeys::OnKeyDown(CVYXScreenBase& screen,
                                                         const SPreviewKey& key,
                                                         ICtrlWindow* focused)
{
    // Alt is tested first, so Alt+Enter and Alt+Esc are only offered as mnemonics and neither
    // click the default button nor run the cancel event.
    if (key.bAlt)
        return HandleMnemonic(screen, key.nVirtualKey) ? EAfter::Taken : EAfter::PassOn;
    if (key.nVirtualKey == SPreviewKey::kReturn) {
        ClickDefaultButton(screen);
        return EAfter::PassOn;
    }
    if (key.nVirtualKey == 'A' && key.bCtrl) {
        SelectAll(focused);
        return EAfter::Taken;
    }
    if (key.nVirtualKey == SPreviewKey::kEscape) {
        OnClose(screen);
        return EAfter::End;
    }
    return EAfter::PassOn;
}

void CScreenPreviewKeys::OnClose(CVYXScreenBase& screen)
{
    CFooterButtons::RunEvent(screen, kCancelEvent);
}

void CScreenPreviewKeys::ClickDefaultButton(CVYXScreenBase& screen)
{
    for (const auto& control : screen.GetControls()) {
        auto* button = dynamic_cast<CVYXCtrlButton*>(control.get());
        IButtonWindow* window = button ? button->GetButtonWindow() : nullptr;
        // The first default button in list order that has a live window gets the click; the rest
        // are not looked at.
        if (window && window->IsWindow() && window->IsDefault()) {
            window->PostClick();
            return;
        }
    }
}

void CScreenPreviewKeys::SelectAll(ICtrlWindow* focused)
{
    // With no focus, or another kind of window, the cast gives null and nothing is selected, yet
    // OnKeyDown still reports the key as taken.
    if (auto* edit = dynamic_cast<IMaskedEditWindow*>(focused); edit && edit->IsWindow())
        edit->SetSel(0, -1, true);
}

bool CScreenPreviewKeys::HandleMnemonic(CVYXScreenBase& screen, int nVirtualKey)
{
    // Codes 1 to 127 fit a char whether it is signed or not, so the cast below keeps their value.
    if (nVirtualKey <= 0 || nVirtualKey > 0x7F)
        return false;
    const char character = static_cast<char>(nVirtualKey);
    for (const auto& control : screen.GetControls()) {
        // The first control to accept the key ends the walk, so a mnemonic used twice goes to the
        // earlier control.
        if (control->HandleMnemonic(character))
            return true;
    }
    return false;
}
