#pragma once
// What runs once the main frame is shown: the autosave timer, then the welcome dialog (start-up
// option 0 and no project named), or the last project (start-up option 1), and last the check
// for a newer version of the environment, skipped when the author chose Exit.
#include <functional>
#include <string>

class wxTopLevelWindow;
class CDesignDoc;
class CMainFrame;
class CMainFrameCommandTable;

class CStartSequence {
public:
    static void Run(CMainFrame& frame, CDesignDoc& doc, CMainFrameCommandTable& commands,
                    bool projectGiven);
    // The welcome dialog and its choice; false when the author chose Exit.
    static bool RunWelcome(CMainFrame& frame, CDesignDoc& doc, CMainFrameCommandTable& commands);
    // "Recent File List"/"File1" when that file exists, else empty.
    static std::string LastProject();
    // Calls run from the event loop once window is on the screen; call it before the window's
    // Show. Under a window manager a frame is mapped some time after Show, and a dialog opened
    // before that would open behind it.
    static void CallWhenMapped(wxTopLevelWindow& window, std::function<void()> run);

private:
    // The session was asked to end (a signal, the desktop's end): the sequence stops.
    static bool IsEnding(CMainFrame& frame);
};
