/*
 * Turns a product name into a lower-case prefix without quotes, spaces or slashes: My "Pro" App/2
 * becomes my_pro_app_2.
 */
#include "settings/project_wizard_server_files_prefix.h"

#include "foundation/ansi_text.h"

std::string CProjectWizardServerFilesPrefix::MakePrefix(const std::string& productName)
{
    std::string prefix;
    for (char c : AnsiLower(productName)) {
        if (c == '"' || c == '\'')
            continue;
        prefix += (c == ' ' || c == '/' || c == '\\') ? '_' : c;
    }
    return prefix;
}
