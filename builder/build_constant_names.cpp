/*
 * Finds a free name for a new build constant and checks the names given for adding and renaming.
 * Every answer comes from lookups in the build data, which is never changed here.
 */
#include "builder/build_constant_names.h"

#include "project/rv_build_data.h"

namespace {
constexpr char kBaseName[] = "CUSTOM_CONSTANT";
}

std::string CBuildConstantNames::Propose(const CRVBuildData& data)
{
    std::string name = kBaseName;
    // With CUSTOM_CONSTANT and CUSTOM_CONSTANT_1 both present, two lookups succeed and the third,
    // for CUSTOM_CONSTANT_2, ends the loop.
    for (int number = 1; data.FindConstant(name); ++number)
        name = std::string(kBaseName) + "_" + std::to_string(number);
    return name;
}

CBuildConstantNames::ECheck CBuildConstantNames::CheckAdd(const CRVBuildData& data, const std::string& name)
{
    return data.FindConstant(name) ? ECheck::Taken : ECheck::Ok;
}

CBuildConstantNames::ECheck CBuildConstantNames::CheckRename(const CRVBuildData& data, const std::string& oldName,
                                                             const std::string& newName)
{
    if (newName.empty())
        return ECheck::Empty;
    // Has to precede the lookup, which would find the constant under its own name and report it as
    // taken.
    if (newName == oldName)
        return ECheck::Ok;
    return data.FindConstant(newName) ? ECheck::Taken : ECheck::Ok;
}
