/*
 * Chooses a help topic name; the script name counts only when mainScript is set.
 */
#include "scripting/editor_help_topic.h"

std::string EditorHelpTopic(bool mainScript, const std::string& scriptName)
{
    if (!mainScript)
        return "ACTION_EDITOR_GENERAL";
    return scriptName == "Client Script" ? "CLIENT_SCRIPT" : "SERVER_SCRIPT";
}
