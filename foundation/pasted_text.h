#pragma once
// Another program's text (UTF-8, as the clipboard hands it over) made ready for the script editor
// in one pass: the Windows-1252 bytes the document stores and the UTF-8 the editor control holds,
// both with every line end (CR LF, LF alone, CR alone) as CR LF.
#include <optional>
#include <string>
#include <string_view>

struct SPastedText {
    std::string m_strAnsi;
    std::string m_strUtf8;

    // Nothing when a character has no place in Windows-1252 or is a control character no XML file
    // can hold (*refused: its code point), or when
    // the bytes are not plain UTF-8 text (a NUL or a broken sequence: *refused is 0), for the
    // caller's slower way.
    static std::optional<SPastedText> FromUtf8(std::string_view utf8, char32_t* refused);
};
