#pragma once
// What the project's two script lists (the client scripts and the server scripts) share: the
// lookup of a script by name without regard to case, and the reset to one default script.
#include <memory>
#include <string_view>
#include <vector>

class CQMEvent;

using CScriptList = std::vector<std::unique_ptr<CQMEvent>>;

// The index of the first script whose name equals name without regard to case, or -1.
int FindScriptIndex(const CScriptList& scripts, std::string_view name);
// The first such script, or null.
CQMEvent* FindScriptByName(const CScriptList& scripts, std::string_view name);
// Deletes every script, then appends one with the name and text.
void ResetToOneScript(CScriptList& scripts, std::string_view name, std::string_view text);
