#pragma once
// The names of the registry page's main keys, which the summary and the server script use.
#include <cstdint>
#include <string>

class CRegistryMainKeyNames {
public:
    // "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or
    // "HKEY_USERS" for 0 to 4; empty for any other index.
    static std::string GetMainKeyName(int32_t index);
};
