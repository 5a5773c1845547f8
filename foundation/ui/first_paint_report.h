#pragma once
// Tells the program that started this one when the main window's first paint has reached the
// display: when the environment variable "RAVOLIN_FIRST_PAINT_FD" names an open file descriptor,
// "painted" and a line break are written to it once, at the end of the first paint cycle in which
// the window drew itself. The start-up benchmark and the tests of a start set it; without it
// nothing is installed.
#include <optional>

class wxTopLevelWindow;

class CFirstPaintReport {
public:
    static constexpr const char* kVariable = "RAVOLIN_FIRST_PAINT_FD";

    // The descriptor the variable names, if any; the variable is taken out of the environment, so
    // the programs a session starts do not inherit it. Before the toolkit starts its threads.
    static std::optional<int> TakeFromEnvironment();
    // After the window's Show(): reports its first paint to fd.
    static void Install(wxTopLevelWindow& window, int fd);
};
