#pragma once
// The help topic F1 shows in a script editor when no action call stands at the caret.
#include <string>

// "ACTION_EDITOR_GENERAL" in the editors of dialogs, "CLIENT_SCRIPT" in the "Client Script" tab
// (exact name), "SERVER_SCRIPT" in every other tab.
std::string EditorHelpTopic(bool mainScript, const std::string& scriptName);
