#pragma once
// The frame's shortcut keys are texts in the toolkit's spelling ("Ctrl+Shift+K", "F3",
// "Alt+Backspace"); the editor command map works on accelerators of virtual keys. These convert
// one into the other. A key with no virtual-key counterpart is never converted and so never lost:
// it stays where it was in either table.
#include "scripting/editor_command_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A command and one of its keys, in the shortcut table's spelling.
using KeyTextBinding = std::pair<int, std::string>;

// The accelerator of a key text (modifier names ignore case), or nothing when the key has no
// virtual key.
std::optional<SAccelerator> AcceleratorFromKeyText(std::string_view key, uint16_t command);
// The key text of an accelerator ("Ctrl+Alt+Shift+" order), or empty when its key has no name.
std::string KeyTextFromAccelerator(const SAccelerator& accelerator);

// Every key that converts, in order.
AcceleratorTable AcceleratorsFromKeyTexts(const std::vector<KeyTextBinding>& shortcuts);
// The shortcut list after the accelerators of the given commands came back from the editor: each
// of those commands loses its convertible keys and gets its accelerators' keys (in table order);
// other commands and keys that do not convert stay as they were.
std::vector<KeyTextBinding> MergeAcceleratorsIntoKeyTexts(const std::vector<KeyTextBinding>& shortcuts,
                                                          const AcceleratorTable& accelerators,
                                                          const std::vector<int>& commands);
