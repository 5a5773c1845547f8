#pragma once
// Variables in the project tests: a build constant added to a project's build settings, and the
// names of a session variable list in its order.
#include "project/bc_var.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"

#include <memory>
#include <string>
#include <vector>

inline void AddConstant(CRVBuildData& build, const std::string& name, const std::string& value)
{
    build.m_aVars.push_back(std::make_unique<CBCVar>(name, value));
}

inline std::vector<std::string> Names(const CSessionVarList& list)
{
    std::vector<std::string> names;
    for (const auto& var : list.GetVars())
        names.push_back(var->m_strName);
    return names;
}
