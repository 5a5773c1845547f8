#pragma once
// The Windows character sets a font description names, with the names the font dialog's
// "Script" list shows, and the sizes and styles it offers.
#include <cstdint>
#include <string>
#include <vector>

struct CWindowsCharSet {
    uint8_t m_nCode;
    const char* m_pszName;
};

class CWindowsCharSets {
public:
    // In the order the list shows them.
    static const std::vector<CWindowsCharSet>& GetAll();
    // The name of a code; "Unknown (n)" for a code the table lacks, so a stored value survives.
    static std::string GetName(uint8_t code);

    // The point sizes the size list offers.
    static const std::vector<int>& GetStandardSizes();
};
