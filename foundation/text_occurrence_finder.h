#pragma once
// Finds every occurrence of a text inside another, left to right and without overlaps; the engine
// of the replace helpers.
#include <cstddef>
#include <string_view>
#include <vector>

class CTextOccurrenceFinder {
public:
    virtual ~CTextOccurrenceFinder() = default;

    // Fills the positions with the start of every occurrence of search in text; each search
    // resumes after the previous occurrence. maxCount 0 means no limit. An empty search text
    // has no occurrences.
    void FindAll(std::string_view text, std::string_view search, int maxCount = 0);
    // The same after upper-casing both texts (Windows-1252); lengths are kept, so the positions
    // hold in the original text.
    void FindAllNoCase(std::string_view text, std::string_view search, int maxCount = 0);

    int GetCount() const { return static_cast<int>(m_positions.size()); }
    const std::vector<size_t>& GetPositions() const { return m_positions; }

private:
    std::vector<size_t> m_positions;
};
