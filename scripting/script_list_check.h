#pragma once
// The quiet check before a build: the open scripts are compiled from the last to the first, and
// the first one found with an error is the one shown (and activated) while nothing is built.
#include "scripting/lua_syntax_check.h"

#include <optional>
#include <string>
#include <vector>

struct SScriptCheckFailure {
    // Index of the failing script in the list given.
    size_t m_nIndex = 0;
    SLuaSyntaxResult m_Result;
};

// Nothing when every script compiles.
std::optional<SScriptCheckFailure> CheckScriptsLastToFirst(const std::vector<std::string>& scripts);
