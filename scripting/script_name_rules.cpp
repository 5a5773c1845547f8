/*
 * Checks a script name and returns the message to show, or nothing when the name is acceptable.
 * Both checks test for an empty name first, then use the case-blind IsTaken and the project's own
 * rule for user script names.
 */
#include "scripting/script_name_rules.h"

#include "platform/ansi_text.h"
#include "project/project_scripts.h"

#include <algorithm>

namespace {

SScriptNameRefusal Refusal(const char* text)
{
    return {CScriptNameRules::kRefusalCaption, text};
}

} // namespace

bool CScriptNameRules::IsTaken(const std::string& name) const
{
    return std::any_of(m_aTaken.begin(), m_aTaken.end(),
                       [&](const std::string& taken) { return AnsiEqualNoCase(taken, name); });
}

std::optional<SScriptNameRefusal> CScriptNameRules::CheckNewName(const std::string& name) const
{
    if (name.empty())
        return SScriptNameRefusal{"Notice", kEmptyText};
    // Tested before the reserved names, so a reserved name that is also in the list gets the
    // "exists" text.
    if (IsTaken(name))
        return Refusal(kExistsText);
    if (!CProjectScripts::IsUserScriptName(name))
        return Refusal(kReservedText);
    return std::nullopt;
}

std::optional<SScriptNameRefusal> CScriptNameRules::CheckRename(const std::string& oldName,
                                                                 const std::string& newName) const
{
    if (newName.empty())
        return SScriptNameRefusal{"Notice", kEmptyText};
    if (!CProjectScripts::IsUserScriptName(newName))
        return Refusal(kReservedText);
    // The list may hold the script's own old name, so "Main" to "MAIN" must skip the search or it
    // would be refused as taken.
    if (!AnsiEqualNoCase(newName, oldName) && IsTaken(newName))
        return Refusal(kExistsText);
    return std::nullopt;
}
