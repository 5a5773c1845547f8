#pragma once
// Looking keys up in a set of keyboard shortcuts: a command's keys and a key's command. The
// shortcut table answers for itself; windows without the frame's table answer through the frame.
#include <string>
#include <vector>

class IShortcutKeys {
public:
    virtual ~IShortcutKeys() = default;
    // The command's keys in order, or none.
    virtual std::vector<std::string> KeysOf(int command) const = 0;
    // The command a key runs, or 0.
    virtual int CommandOf(const std::string& key) const = 0;
};
