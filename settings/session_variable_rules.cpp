/*
 * Decides which session variables may be changed, and carries out the add, remove and rename.
 * CanChange is the gate: Remove and Rename both ask it first, and its answer also picks the text
 * in RemoveMessage and RenameMessage. Variables are addressed by their place in the list, so an
 * index holds only until the list changes.
 */
#include "settings/session_variable_rules.h"

#include "screens/session_var_list.h"

std::string CSessionVariableRules::GetUniqueCustomVarName(const CSessionVarList& list)
{
    std::string name = "%CustomVar%";
    // With "%CustomVar%" and "%CustomVar_1%" taken, the loop tries number 1, finds it, and stops
    // at "%CustomVar_2%".
    for (int number = 1; list.Find(name); ++number)
        name = "%CustomVar_" + std::to_string(number) + "%";
    return name;
}

CSessionVariableRules::EChange CSessionVariableRules::CanChange(const CSessionVarList& list, size_t index)
{
    // The range is checked first, as the next line indexes the list unchecked.
    if (index >= list.GetVars().size())
        return EChange::NotAVariable;
    return list.GetVars()[index]->m_nType == kCustom ? EChange::Ok : EChange::NotCustom;
}

std::string CSessionVariableRules::RemoveMessage(EChange change)
{
    switch (change) {
    case EChange::Ok: return {};
    case EChange::NotAVariable: return kCategoriesCannotBeRemoved;
    case EChange::NotCustom: return kOnlyCustomCanBeRemoved;
    }
    // Reached only by a value outside the enum.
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
    // The name is taken as given, without a search for duplicates.
    list.GetVars().push_back(std::make_unique<CSessionVar>(name, value, kCustom));
}

bool CSessionVariableRules::Remove(CSessionVarList& list, size_t index)
{
    if (CanChange(list, index) != EChange::Ok)
        return false;
    // Every later variable moves down one place.
    list.GetVars().erase(list.GetVars().begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

CSessionVariableRules::ERename CSessionVariableRules::Rename(CSessionVarList& list, size_t index,
                                                             const std::string& newName)
{
    if (CanChange(list, index) != EChange::Ok)
        return ERename::NotAllowed;
    std::string& name = list.GetVars()[index]->m_strName;
    // Must come before Find, which would otherwise meet the variable itself and report its own
    // name as taken.
    if (newName == name)
        return ERename::Unchanged;
    if (list.Find(newName))
        return ERename::Taken;
    name = newName;
    return ERename::Renamed;
}
