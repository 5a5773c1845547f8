#include "screens/mnemonic_match.h"

#include "platform/ansi_text.h"

#include <string>

bool MatchesMnemonic(std::string_view text, char character)
{
    std::string upper = AnsiUpper(text);
    for (size_t pos = upper.find(character); pos != std::string::npos;
         pos = upper.find(character, pos + 1)) {
        // An occurrence at the start ends the search, even when a later one would match.
        if (pos == 0)
            return false;
        if (upper[pos - 1] == '&' && (pos == 1 || upper[pos - 2] != '&'))
            return true;
    }
    return false;
}
