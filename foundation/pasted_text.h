#pragma once
// Another program's text (UTF-8, as the clipboard hands it over) made ready for the script editor
// in one pass: the Windows-1252 bytes the document stores and the UTF-8 the editor control holds,
// both with every line end (CR LF, LF alone, CR alone) as CR LF.
#include <optional>
#include <string>
#include <string_view>

// The characters of a pasted text that cannot be stored (outside Windows-1252, or control
// characters no XML file can hold): the first one, where it lies (line and column from 1, in
// characters; CR LF, LF alone and CR alone end a line) and how many there are (0: none).
struct SRefusedCharacters {
    char32_t first = 0;
    size_t line = 0;
    size_t column = 0;
    size_t count = 0;

    static SRefusedCharacters Find(std::string_view utf8);
};

struct SPastedText {
    std::string m_strAnsi;
    std::string m_strUtf8;

    // Nothing when a character has no place in Windows-1252 or is a control character no XML file
    // can hold (*refused: its code point), or when
    // the bytes are not plain UTF-8 text (a NUL or a broken sequence: *refused is 0), for the
    // caller's slower way.
    static std::optional<SPastedText> FromUtf8(std::string_view utf8, char32_t* refused);
};
