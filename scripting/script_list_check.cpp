/*
 * Compiles scripts from the end and stops at the first failure.
 */
#include "scripting/script_list_check.h"

std::optional<SScriptCheckFailure> CheckScriptsLastToFirst(const std::vector<std::string>& scripts)
{
    // Testing before decrementing keeps the unsigned index from wrapping, also for an empty list.
    for (size_t i = scripts.size(); i-- > 0;) {
        SLuaSyntaxResult result = CLuaSyntaxCheck::Check(scripts[i]);
        if (!result.m_bOk)
            return SScriptCheckFailure{i, std::move(result)};
    }
    return std::nullopt;
}
