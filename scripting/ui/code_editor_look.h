#pragma once
// The script editor's font, colours and line-number margin, made from the preferences.
#include "scripting/code_preferences.h"

#include <array>
#include <optional>
#include <wx/font.h>

class wxStyledTextCtrl;

class CCodeEditorLook {
public:
    CCodeEditorLook(wxStyledTextCtrl& editor, int lineNumberMargin, int bookmarkMarker);
    CCodeEditorLook(const CCodeEditorLook&) = delete;
    CCodeEditorLook& operator=(const CCodeEditorLook&) = delete;

    // Restyles the editor and measures its margin when the preferences' look differs from the
    // one made last.
    void Apply(const CCodePreferences& preferences);
    // Widens or narrows the line-number margin to the widest number of the editor's text now,
    // and never below five digits; measures only when the count of digits changed.
    void FitLineNumbers();

private:
    // What the styles and the line-number margin were last made from. Restyling and measuring
    // the margin costs milliseconds an editor, and an editor applies its defaults and then the
    // settings file it reads, which mostly hold the same look.
    struct SLook {
        SCodeFont font;
        std::array<uint32_t, CCodePreferences::kColorCount> colours{};
        std::array<int8_t, CCodePreferences::kFontStyleCount> fontStyles{};
        int32_t nLineNumbers = 0;

        bool operator==(const SLook&) const = default;
    };

    static const wxFont& FontOf(const SCodeFont& record);
    void ApplyFontAndColours(const CCodePreferences& preferences);
    void UpdateMarginWidths();

    wxStyledTextCtrl& m_Editor;
    int m_nLineNumberMargin;
    int m_nBookmarkMarker;
    std::optional<SLook> m_Applied;
    bool m_bLineNumbers = false;
    // The digits the line-number margin was measured for.
    int m_nDigits = 0;
};
