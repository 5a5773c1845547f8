/*
 * Collects the offsets of a search text by repeated find; the case-blind search runs the same loop
 * over upper-cased texts.
 */
#include "foundation/text_occurrence_finder.h"

#include "platform/ansi_text.h"

#include <string>

void CTextOccurrenceFinder::FindAll(std::string_view text, std::string_view search, int maxCount)
{
    m_positions.clear();
    // An empty search text would be found at every position without moving on.
    if (search.empty())
        return;
    size_t found = text.find(search);
    while (found != std::string_view::npos) {
        m_positions.push_back(found);
        if (maxCount > 0 && GetCount() >= maxCount)
            return;
        // Stepping over the whole match keeps hits apart: "aa" in "aaaa" gives 0 and 2, not 1.
        found = text.find(search, found + search.size());
    }
}

void CTextOccurrenceFinder::FindAllNoCase(std::string_view text, std::string_view search,
                                          int maxCount)
{
    FindAll(AnsiUpper(text), AnsiUpper(search), maxCount);
}
