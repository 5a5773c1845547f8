#pragma once
// Command-line texts (stored in projects in Windows form) become argument vectors here; no shell
// ever sees them, so nothing is expanded ($, *, ~, `, ; and | are plain characters).
// Windows quoting rules:
// - spaces and tabs outside quotes separate arguments;
// - '"' starts or ends a quoted stretch, which may hold spaces and be part of a longer argument;
//   "" inside a quoted stretch is one literal '"'; a pair of quotes alone gives an empty argument;
// - 2n backslashes before '"' give n backslashes and the quote acts as above; 2n+1 backslashes
//   before '"' give n backslashes and a literal '"'; other backslashes are literal.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitCommandLine(std::string_view commandLine);
