#pragma once
// The Alt+key rule of buttons, check boxes and radio buttons: does the window text mark the
// character as its mnemonic ("&" before it)?
#include <string_view>

// character is expected in upper case; the text is compared in upper case. The search walks the
// occurrences of the character from the left: one at the very start ends it without a match; one
// after a single "&" matches; one after "&&" (a literal ampersand) does not.
bool MatchesMnemonic(std::string_view text, char character);
