#include "settings/server_files_prefix_rule.h"

#include "platform/ansi_text.h"

std::string CServerFilesPrefixRule::MakePrefix(const std::string& productName)
{
    std::string prefix;
    for (char c : AnsiLower(productName)) {
        if (c == '"' || c == '\'')
            continue;
        prefix += (c == ' ' || c == '/' || c == '\\') ? '_' : c;
    }
    return prefix;
}
