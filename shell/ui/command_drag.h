#pragma once
// A drag of a command with the mouse, from the Customize dialog's commands or from a toolbar
// button: the window the button was pressed in keeps the mouse until it is let go (the toolkit
// holds the pointer for it while the button is down, wherever it goes), and the place of the
// pointer then (screen coordinates) goes to drop.
#include <functional>
#include <wx/gdicmn.h>

class wxWindow;

class CCommandDrag {
public:
    using Drop = std::function<void(wxPoint screenPoint)>;

    // Starts the drag in source, whose left button is down now; false when a drag runs already.
    static bool Start(wxWindow* source, Drop drop);
    static bool IsRunning();
};
