#include "foundation/string_helper.h"

#include "foundation/text_occurrence_finder.h"

std::string CStringHelper::Replace(std::string_view text, std::string_view search,
                                   std::string_view replacement, bool caseSensitive)
{
    CTextOccurrenceFinder finder;
    if (caseSensitive)
        finder.FindAll(text, search);
    else
        finder.FindAllNoCase(text, search);
    if (finder.GetCount() == 0)
        return std::string(text);
    std::string result;
    size_t copied = 0;
    for (size_t position : finder.GetPositions()) {
        result.append(text.substr(copied, position - copied));
        result.append(replacement);
        copied = position + search.size();
    }
    result.append(text.substr(copied));
    return result;
}

void CStringHelper::ReplaceInPlace(std::string& text, std::string_view search,
                                   std::string_view replacement, bool caseSensitive)
{
    text = Replace(text, search, replacement, caseSensitive);
}

std::string CStringHelper::ReplaceBetween(std::string_view text, std::string_view pattern,
                                          std::string_view replacement)
{
    std::string result(text);
    size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return result;
    std::string_view startMarker = pattern.substr(0, star);
    std::string_view endMarker = pattern.substr(star + 1);
    // An empty end marker makes an empty span: the start marker would never be consumed and
    // the replacement would be inserted without end.
    if (endMarker.empty())
        return result;
    size_t start = result.find(startMarker);
    while (start != std::string::npos) {
        size_t end = result.find(endMarker, start);
        if (end == std::string::npos)
            break;
        result.replace(start, end + endMarker.size() - start, replacement);
        // Resume after the inserted text, so that it is never searched again and every
        // round consumes at least the end marker.
        start = result.find(startMarker, start + replacement.size());
    }
    return result;
}
