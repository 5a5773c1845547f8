/*
 * Serves fixed tables of character sets and font sizes, and looks names up by scanning the first
 * table.
 */
#include "foundation/windows_char_set.h"

const std::vector<CWindowsCharSet>& CWindowsCharSets::GetAll()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<CWindowsCharSet> sets = {
        {0, "Western"},        {1, "Default"},           {2, "Symbol"},
        {77, "Mac"},           {128, "Japanese"},        {129, "Hangul"},
        {130, "Hangul(Johab)"}, {134, "CHINESE_GB2312"}, {136, "CHINESE_BIG5"},
        {161, "Greek"},        {162, "Turkish"},         {163, "Vietnamese"},
        {177, "Hebrew"},       {178, "Arabic"},          {186, "Baltic"},
        {204, "Cyrillic"},     {222, "Thai"},            {238, "Central European"},
        {255, "OEM/DOS"},
    };
    return sets;
}

std::string CWindowsCharSets::GetName(uint8_t code)
{
    for (const CWindowsCharSet& set : GetAll()) {
        if (set.m_nCode == code)
            return set.m_pszName;
    }
    // to_string widens the code to a number, so 5 gives "Unknown (5)" and not a control character.
    return "Unknown (" + std::to_string(code) + ")";
}

const std::vector<int>& CWindowsCharSets::GetStandardSizes()
{
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}
