/*
 * Offers stateless text helpers for single wizard pages: a new GUID as key, a registry main key's
 * name by index, and a file prefix from a product name.
 */
#include "settings/project_wizard_key_names.h"

#include "foundation/ansi_text.h"
#include "foundation/guid_generator.h"

#include <array>

std::string CProjectWizardSessionVariables::GenerateKey() { return CGuidGenerator().NewGuidText(); }

std::string CProjectWizardRegistryValue::GetMainKeyName(int32_t index)
{
    static constexpr std::array<const char*, 5> kNames = {
        "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
        "HKEY_USERS"};
    // Tested while still signed; as size_t, -1 would be a huge index.
    if (index < 0 || index >= static_cast<int32_t>(kNames.size()))
        return {};
    return kNames[static_cast<size_t>(index)];
}

std::string CProjectWizardServerFilesPrefix::MakePrefix(const std::string& productName)
{
    std::string prefix;
    // For example, My "Pro" App/2 becomes my_pro_app_2.
    for (char c : AnsiLower(productName)) {
        if (c == '"' || c == '\'')
            continue;
        prefix += (c == ' ' || c == '/' || c == '\\') ? '_' : c;
    }
    return prefix;
}
