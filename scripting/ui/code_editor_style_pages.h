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

    // Remembers where the control keeps its style bytes, for Follow (nothing where that cannot be
    // told); Forget, for a text too small to be worth it.
    void Track(wxStyledTextCtrl& control);
    void Forget() { m_pRecord = nullptr; }
    // After a change of the text. An edit far from the last one makes the control move the style
    // bytes between the two places, zeros included, which makes their pages anew: those that hold
    // only zeros are given back again. Costs in proportion to what the control moved.
    void Follow(const wxStyledTextCtrl& control);

    // The text size from which that is worth the look.
    static constexpr size_t kWorthIt = size_t{16} << 20;

private:
    // The style buffer's record in the control's document, and where its gap was.
    const unsigned char* m_pRecord = nullptr;
    int m_nGap = 0;
};
