#pragma once
// The edit control keeps one style byte per byte of its text, all zero until the lexer styles the
// text, which it does only as far as the text is shown. For a large script those zeros are as
// large as the script: their pages are given back to the system, which reads them as zeros again
// and makes a page anew only where a style is written.
#include <cstddef>

class wxStyledTextCtrl;

class CCodeEditorStylePages {
public:
    // Gives back the pages of the control's style bytes from the byte at from to the end that
    // hold only zeros; the bytes given back (0 where the control's buffers could not be told). On
    // the control's thread only: a page is looked at, then given back.
    static size_t ReleaseUnstyled(wxStyledTextCtrl& control, size_t from = 0);

    // The text size from which that is worth the look.
    static constexpr size_t kWorthIt = size_t{16} << 20;
};
