#pragma once
// The lines of a server's reply or listing, each without its line end (LF or CR LF); a last line
// without an end is a line too. The views point into the text.
#include <string_view>
#include <vector>

std::vector<std::string_view> ReplyLines(std::string_view text);
