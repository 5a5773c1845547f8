#include "settings/session_variable_rules.h"

#include "screens/session_var_list.h"

std::string CSessionVariableRules::GetUniqueCustomVarName(const CSessionVarList& list)
{
    std::string name = "%CustomVar%";
    for (int number = 1; list.Find(name); ++number)
        name = "%CustomVar_" + std::to_string(number) + "%";
    return name;
}

CSessionVariableRules::EChange CSessionVariableRules::CanChange(const CSessionVarList& list,
                                                                const std::string& caption)
{
    const CSessionVar* variable = list.Find(caption);
    if (!variable)
        return EChange::NotAVariable;
    return variable->m_nType == kCustom ? EChange::Ok : EChange::NotCustom;
}

std::string CSessionVariableRules::RemoveMessage(EChange change)
{
    switch (change) {
    case EChange::Ok: return {};
    case EChange::NotAVariable: return kCategoriesCannotBeRemoved;
    case EChange::NotCustom: return kOnlyCustomCanBeRemoved;
    }
    return {};
}

std::string CSessionVariableRules::RenameMessage(EChange change)
{
    switch (change) {
    case EChange::Ok: return {};
    case EChange::NotAVariable: return kCategoriesCannotBeRenamed;
    case EChange::NotCustom: return kOnlyCustomCanBeRenamed;
    }
    return {};
}

void CSessionVariableRules::Add(CSessionVarList& list, const std::string& name, const std::string& value)
{
    list.GetVars().push_back(std::make_unique<CSessionVar>(name, value, kCustom));
}

bool CSessionVariableRules::Remove(CSessionVarList& list, const std::string& name)
{
    if (CanChange(list, name) != EChange::Ok)
        return false;
    list.Remove(name);
    return true;
}

CSessionVariableRules::ERename CSessionVariableRules::Rename(CSessionVarList& list, const std::string& name,
                                                             const std::string& newName)
{
    if (CanChange(list, name) != EChange::Ok)
        return ERename::NotAllowed;
    if (newName == name)
        return ERename::Unchanged;
    if (list.Find(newName))
        return ERename::Taken;
    list.Find(name)->m_strName = newName;
    return ERename::Renamed;
}
