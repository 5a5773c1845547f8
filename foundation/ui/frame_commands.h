#pragma once
// The main frame's commands and shortcut keys, as windows use them. Without a frame no command
// is known or run and no key is set.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxWindow;

class IFrameCommands {
public:
    // A command and one of its keys ("Ctrl+S").
    using ShortcutKey = std::pair<int, std::string>;

    virtual ~IFrameCommands() = default;

    // The frame's window (dialogs' parent, the target of calls made later, the window whose
    // commands these are); null without one.
    virtual wxWindow* GetFrameWindow() = 0;
    // The command's menu text, "&" marks included; empty for an unknown command.
    virtual std::string GetCommandText(int command) = 0;
    // Runs a frame command as its menu item would, when it is enabled.
    virtual void RunCommand(int command) = 0;
    // Installs (or with an empty handler removes) the handler of a frame command, with the
    // owner's own answer to whether it may run now.
    virtual void InstallCommand(int command, std::function<void()> handler, std::function<bool()> enabled) = 0;
    // Every shortcut of the frame, in the table's order.
    virtual std::vector<ShortcutKey> GetShortcutKeys() = 0;
    // The command's keys in order, or none.
    virtual std::vector<std::string> ShortcutKeysOf(int command) = 0;
    // The command a key runs, or 0.
    virtual int CommandOfShortcut(const std::string& key) = 0;
    // The given commands lose their keys and take those of keys that name them; the menus and
    // the profile follow.
    virtual void ReplaceShortcuts(const std::vector<int>& commands, const std::vector<ShortcutKey>& keys) = 0;
};
