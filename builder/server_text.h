#pragma once
// Text a server sent (its replies, the names it lists) as a message may show it: every control
// byte (below 0x20, and 0x7F) written as "\x1b", so that a hostile listing can neither steer the
// terminal that shows the build's console nor add lines to the log or the report.
#include <string>

std::string ServerText(const std::string& text);
