/*
 * Maps an index to a registry root key name by its place in a fixed table, so reordering the table
 * would change what an index already in use means.
 */
#include "settings/registry_main_key_names.h"

#include <array>

std::string CRegistryMainKeyNames::GetMainKeyName(int32_t index)
{
    static constexpr std::array<const char*, 5> kNames = {
        "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
        "HKEY_USERS"};
    if (index < 0 || index >= static_cast<int32_t>(kNames.size()))
        return {};
    return kNames[static_cast<size_t>(index)];
}
