#pragma once
// The input mask of an edit field in masked mode. Each mask character is one place of the text:
//   '#'  a digit (0-9)
//   '?'  a letter (A-Z, a-z and the Windows-1252 letters)
//   'A'  a letter or a digit
//   '&'  any character
// Every other character is a literal that stands in the text as written and takes no input.
// Free places show the prompt character until something is typed into them.
#include <cstddef>
#include <string>
#include <string_view>

class CEditMask {
public:
    CEditMask(std::string_view mask, char chPrompt);

    bool IsEmpty() const { return m_strMask.empty(); }
    size_t Length() const { return m_strMask.size(); }
    // Whether the place takes input (false past the end and for literals).
    bool IsInputPlace(size_t nPos) const;
    // Whether the character may stand at the input place.
    bool Accepts(size_t nPos, char ch) const;
    // The first input place at or after nPos, or Length() when there is none.
    size_t NextInputPlace(size_t nPos) const;
    // The last input place before nPos, or npos when there is none.
    size_t PreviousInputPlace(size_t nPos) const;

    // The shown text for input data: literals as written, input places filled in order from the
    // data; a data character that equals the literal at a literal place is taken as that
    // literal, one that the place refuses leaves the prompt there.
    std::string Format(std::string_view data) const;
    // The text with a prompt at every input place.
    std::string Blank() const { return Format({}); }
    char Prompt() const { return m_chPrompt; }

private:
    std::string m_strMask;
    char m_chPrompt;
};
