#pragma once
// Small answers of single pages that other parts of the wizard reuse: the generated encryption
// key, the name of a registry main key and the server-files prefix made from a product name.
#include <cstdint>
#include <string>

class CProjectWizardSessionVariables {
public:
    // A new key: a fresh identifier's 36 characters (upper-case hexadecimal 8-4-4-4-12).
    static std::string GenerateKey();
};

class CProjectWizardRegistryValue {
public:
    // "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or
    // "HKEY_USERS" for 0 to 4; empty for any other index.
    static std::string GetMainKeyName(int32_t index);
};

class CProjectWizardServerFilesPrefix {
public:
    // Lower case; blank, "/" and "\" become "_"; both quotation marks are dropped.
    static std::string MakePrefix(const std::string& productName);
};
