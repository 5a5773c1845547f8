#pragma once
// The server-files prefix page's proposal, made from the product name on its first showing.
#include <string>

class CServerFilesPrefixRule {
public:
    // Lower case; blank, "/" and "\" become "_"; both quotation marks are dropped.
    static std::string MakePrefix(const std::string& productName);
};
