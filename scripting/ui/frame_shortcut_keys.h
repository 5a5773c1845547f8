#pragma once
// The main frame's keyboard shortcuts as the editors' hot keys: every editor window (the script
// tabs and the event script panels) runs the commands under the keys the frame shows for them.
#include "scripting/accelerator_key_text.h"

#include <vector>

class IFrameCommands;

// The frame's shortcuts, command and key text; empty without a main frame.
std::vector<KeyTextBinding> FrameShortcutKeyTexts(IFrameCommands& frame);
// Copies them into the editors' shared hot keys; nothing without a main frame.
void CopyFrameShortcutsToEditorKeys(IFrameCommands& frame);
