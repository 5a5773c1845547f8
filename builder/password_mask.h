#pragma once
// Passwords never reach a log, a report or a status line. Texts that carry words from outside
// (a server's reply, an address the author typed) pass through here before they are shown.
#include <string>
#include <string_view>

// The text with every occurrence of the password (exact bytes) replaced by "****"; unchanged for
// an empty password.
std::string MaskPassword(std::string_view text, std::string_view password);
