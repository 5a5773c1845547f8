#pragma once
// A resizable dialog's position and size kept in the profile under a key of its own (section =
// key, entry "WindowPlacement"): the dialog saves it when it goes (its destructor) and restores it
// when one with that key opens again; without a saved placement it stays where it was put.
#include <string>

class wxTopLevelWindow;

class CSavedDialogPlacement {
public:
    // True when a placement was saved under the key and the window took it.
    static bool Restore(wxTopLevelWindow* window, const std::string& key);
    // Only the saved size, for a window already on screen: it keeps its place (moved back inside
    // the work area when the size would take it out). True when a size was saved.
    static bool RestoreSize(wxTopLevelWindow* window, const std::string& key);
    static void Save(const wxTopLevelWindow* window, const std::string& key);
};
