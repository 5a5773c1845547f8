/*
 * Steps through a list by a caller-held iterator, and scans linearly for a sorted insert position.
 */
#include "foundation/string_list_functions.h"

#include <algorithm>

std::string GetNextString(const std::list<std::string>& list,
                          std::list<std::string>::const_iterator& pos)
{
    // An empty item gives the same result, so only comparing pos with list.end() tells the end.
    if (pos == list.end())
        return {};
    return *pos++;
}

// The strict > passes equal items: "b" in a, b, b, c yields c.
std::list<std::string>::iterator FindSortedInsertPosition(std::list<std::string>& list,
                                                          std::string_view text)
{
    // std::string compares bytes as unsigned char, as a byte-wise order must.
    return std::find_if(list.begin(), list.end(),
                        [text](const std::string& item) { return std::string_view(item) > text; });
}
