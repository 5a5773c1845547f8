#pragma once
// The Alt+key rule of buttons, check boxes and radio buttons: does the window text mark the
// character as its mnemonic ("&" before it)?
#include <string_view>

// character is expected in upper case; the text is compared in upper case. The search walks the
// occurrences of the character from the left: one at the very start ends it without a match; one
// after a single "&" matches; one after "&&" (a literal ampersand) does not.
bool MatchesMnemonic(std::string_view text, char character);

// Clicks the window of a visible, enabled control when its window text marks the character;
// false otherwise, and without a window.
template <class Window>
bool PostClickOnMnemonic(Window* window, bool bVisible, bool bEnabled, char character)
{
    if (!window || !bVisible || !bEnabled)
        return false;
    if (!MatchesMnemonic(window->GetWindowText(), character))
        return false;
    window->PostClick();
    return true;
}
