#include "scripting/ui/code_editor_look.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/pixel_height_font.h"

#include <algorithm>
#include <wx/stc/stc.h>

namespace {

wxColour Colour(uint32_t bgr)
{
    return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

bool IsColour(uint32_t value)
{
    return value <= 0xFFFFFF;
}

// The digits of the largest line number, five at least.
int DigitsOf(int lines)
{
    int digits = 1;
    for (int rest = lines; rest >= 10; rest /= 10)
        ++digits;
    return std::max(digits, 5);
}

} // namespace

CCodeEditorLook::CCodeEditorLook(wxStyledTextCtrl& editor, int lineNumberMargin, int bookmarkMarker)
    : m_Editor(editor), m_nLineNumberMargin(lineNumberMargin), m_nBookmarkMarker(bookmarkMarker)
{
}

void CCodeEditorLook::Apply(const CCodePreferences& preferences)
{
    SLook look{preferences.m_Font, preferences.m_aColors, preferences.m_aFontStyles, preferences.m_nLineNumbersEnabled};
    if (m_Applied == look)
        return;
    ApplyFontAndColours(preferences);
    m_bLineNumbers = preferences.m_nLineNumbersEnabled != 0;
    m_nDigits = DigitsOf(m_Editor.GetLineCount());
    UpdateMarginWidths();
    m_Applied = std::move(look);
}

const wxFont& CCodeEditorLook::FontOf(const SCodeFont& record)
{
    // A font of a height in pixels is found by measuring one size after another (unless a
    // former start remembered the answer): the editors share the last one made, as they mostly
    // show the same.
    static std::optional<std::pair<SCodeFont, wxFont>> last;
    if (last && last->first == record)
        return last->second;
    wxFontInfo info(wxSize(0, record.lfHeight < 0 ? -record.lfHeight : (record.lfHeight ? record.lfHeight : 12)));
    info.Family(wxFONTFAMILY_TELETYPE).FaceName(AnsiToWx(record.lfFaceName)).Italic(record.lfItalic != 0)
        .Weight(record.lfWeight > 0 ? static_cast<int>(record.lfWeight) : wxFONTWEIGHT_NORMAL);
    last.emplace(record, CPixelHeightFont::Make(info));
    return last->second;
}

void CCodeEditorLook::ApplyFontAndColours(const CCodePreferences& preferences)
{
    const wxFont font = FontOf(preferences.m_Font);
    const auto& c = preferences.m_aColors;
    auto colourOr = [&](size_t index, uint32_t fallback) { return Colour(IsColour(c[index]) ? c[index] : fallback); };
    // Every style takes the default style's font and colours from StyleClearAll.
    m_Editor.StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    m_Editor.StyleSetBackground(wxSTC_STYLE_DEFAULT, colourOr(0, 0xFFFFFF));
    m_Editor.StyleSetForeground(wxSTC_STYLE_DEFAULT, colourOr(4, 0));
    m_Editor.StyleClearAll();
    // Colour pairs of the record: plain 4, number 6, keyword 8, operator 10, comment 14,
    // string 16, line numbers 26/27.
    const std::pair<int, size_t> styles[] = {
        {wxSTC_LUA_DEFAULT, 4},    {wxSTC_LUA_IDENTIFIER, 4},   {wxSTC_LUA_NUMBER, 6},
        {wxSTC_LUA_WORD, 8},       {wxSTC_LUA_OPERATOR, 10},    {wxSTC_LUA_COMMENT, 14},
        {wxSTC_LUA_COMMENTLINE, 14}, {wxSTC_LUA_COMMENTDOC, 14}, {wxSTC_LUA_STRING, 16},
        {wxSTC_LUA_CHARACTER, 16}, {wxSTC_LUA_LITERALSTRING, 16}, {wxSTC_LUA_STRINGEOL, 16}};
    for (const auto& [style, index] : styles) {
        m_Editor.StyleSetForeground(style, colourOr(index, 0));
        if (IsColour(c[index + 1]))
            m_Editor.StyleSetBackground(style, Colour(c[index + 1]));
    }
    // Font styles per kind: bit 1 bold, bit 2 italic (record order: plain, number, keyword,
    // operator, scope keyword, comment, string).
    const std::pair<int, size_t> fontStyles[] = {{wxSTC_LUA_NUMBER, 1}, {wxSTC_LUA_WORD, 2},
                                                 {wxSTC_LUA_OPERATOR, 3}, {wxSTC_LUA_COMMENT, 5},
                                                 {wxSTC_LUA_COMMENTLINE, 5}, {wxSTC_LUA_STRING, 6}};
    for (const auto& [style, index] : fontStyles) {
        m_Editor.StyleSetBold(style, (preferences.m_aFontStyles[index] & 1) != 0);
        m_Editor.StyleSetItalic(style, (preferences.m_aFontStyles[index] & 2) != 0);
    }
    m_Editor.StyleSetForeground(wxSTC_STYLE_LINENUMBER, colourOr(26, 0x808080));
    m_Editor.StyleSetBackground(wxSTC_STYLE_LINENUMBER, colourOr(27, 0xF0F0F0));
    m_Editor.SetFoldMarginColour(true, colourOr(1, 0xF0F0F0));
    m_Editor.MarkerSetForeground(m_nBookmarkMarker, colourOr(2, 0));
    m_Editor.MarkerSetBackground(m_nBookmarkMarker, colourOr(3, 0x00FFFF));
    m_Editor.CallTipUseStyle(0);
}

void CCodeEditorLook::UpdateMarginWidths()
{
    const wxString widest = "_" + wxString('9', static_cast<size_t>(m_nDigits));
    m_Editor.SetMarginWidth(m_nLineNumberMargin, m_bLineNumbers ? m_Editor.TextWidth(wxSTC_STYLE_LINENUMBER, widest) : 0);
}

void CCodeEditorLook::FitLineNumbers()
{
    const int digits = DigitsOf(m_Editor.GetLineCount());
    if (digits == m_nDigits)
        return;
    m_nDigits = digits;
    UpdateMarginWidths();
}
