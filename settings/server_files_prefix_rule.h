#pragma once
// The server-files prefix page's proposal, made from the product name on its first showing.
#include <string>

class CServerFilesPrefixRule {
public:
    // Lower-case ASCII letters, digits and "_" only, as every server takes them in a file name:
    // blank, "/" and "\" become "_", a letter with a mark its plain letter (an accented
    // "e" is "e", the sharp s "ss"), and every other character is dropped.
    static std::string MakePrefix(const std::string& productName);
};
