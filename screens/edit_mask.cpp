/*
 * Decides which places of a masked text take input and lays typed data out over the mask. Places
 * are indexes into the mask, so the shown text is as long as the mask. Accepts holds the rule for
 * a single character; Format applies it from left to right, and the two search methods give the
 * places a caret can stop at.
 */
#include "screens/edit_mask.h"

#include "platform/ascii_char.h"

namespace {

// Windows-1252 letters: ASCII, the accented letters from 0xC0 (without the multiplication and
// division signs) and the few letters of the 0x80 row.
bool IsLetter(char ch)
{
    // A plain char may be negative for accented letters, so the ranges are compared unsigned.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    if (c >= 0xC0)
        return c != 0xD7 && c != 0xF7;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E ||
           c == 0x9F;
}

bool IsInputCode(char code)
{
    return code == '#' || code == '?' || code == 'A' || code == '&';
}

} // namespace

CEditMask::CEditMask(std::string_view mask, char chPrompt) : m_strMask(mask), m_chPrompt(chPrompt)
{
}

bool CEditMask::IsInputPlace(size_t nPos) const
{
    return nPos < m_strMask.size() && IsInputCode(m_strMask[nPos]);
}

bool CEditMask::Accepts(size_t nPos, char ch) const
{
    if (!IsInputPlace(nPos))
        return false;
    switch (m_strMask[nPos]) {
    case '#':
        return IsAsciiDigit(ch);
    case '?':
        return IsLetter(ch);
    case 'A':
        return IsAsciiDigit(ch) || IsLetter(ch);
    // This is '&', the one code left after the check above; it refuses control characters below
    // 0x20.
    default:
        return static_cast<unsigned char>(ch) >= 0x20;
    }
}

size_t CEditMask::NextInputPlace(size_t nPos) const
{
    while (nPos < m_strMask.size() && !IsInputPlace(nPos))
        ++nPos;
    return nPos < m_strMask.size() ? nPos : m_strMask.size();
}

size_t CEditMask::PreviousInputPlace(size_t nPos) const
{
    while (nPos > 0) {
        --nPos;
        if (IsInputPlace(nPos))
            return nPos;
    }
    return std::string::npos;
}

// With mask "(###) ##", prompt '_' and data "(12a4" the result is "(12_) 4_": the '(' is matched
// by the literal, 'a' is refused, and '4' waits past ") " for the next input place.
std::string CEditMask::Format(std::string_view data) const
{
    std::string text;
    size_t nData = 0;
    for (size_t i = 0; i < m_strMask.size(); ++i) {
        if (!IsInputPlace(i)) {
            if (nData < data.size() && data[nData] == m_strMask[i])
                ++nData;
            text += m_strMask[i];
            continue;
        }
        if (nData < data.size() && Accepts(i, data[nData]))
            text += data[nData];
        else
            text += m_chPrompt;
        // A refused character is used up too, so the data after it keeps its place.
        if (nData < data.size())
            ++nData;
    }
    return text;
}
