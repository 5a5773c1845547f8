#pragma once
// Lets a list page answer the shared list commands from its context menu and from the keys
// pressed in its list, with the same command ids its buttons use (the main frame's: Undo 57643,
// Delete 32775, Add... 33060, Move Up 33062, Properties 33064, ...; Set Default has
// ListPopupMenus::kSetDefault). The page gives two functions: whether a command may run now, and
// running it. A key runs its command when the page allows it; a key of no listed command goes on
// to the list (arrows, Home, ...). The keys are the shortcuts in force of the frame the page was
// handed (the command table's defaults without one), so a key changed on the Keyboard page works
// in the lists too.
#include <functional>
#include <memory>
#include <string>

class IFrameCommands;
class wxKeyEvent;
class wxMenu;
class wxWindow;

class CListPageCommands {
public:
    using Enabled = std::function<bool(int command)>;
    using Run = std::function<void(int command)>;

    // Binds the list's right click (the popup at the mouse) and key presses. popup:
    // ListPopupMenus::kManager or kLanguages; frame: the commands whose keys the list follows,
    // which outlive it. The functions are kept by the list's handlers.
    static void Attach(wxWindow* list, const std::string& popup, IFrameCommands& frame, Enabled enabled, Run run);

    // The popup with its captions and keys, each entry enabled as the page says; menu ids are the
    // commands' window ids (WxIdOfCommand).
    static std::unique_ptr<wxMenu> CreatePopup(const std::string& popup, IFrameCommands& frame, const Enabled& enabled);
    // The command of the popup that the key press runs, or 0.
    static int CommandOfKey(const std::string& popup, IFrameCommands& frame, const wxKeyEvent& event);
};
