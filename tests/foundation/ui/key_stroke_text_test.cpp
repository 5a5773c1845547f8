#include "foundation/ui/key_stroke_text.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>
#include <wx/event.h>

namespace {

wxKeyEvent KeyPress(int code, bool ctrl, bool shift, bool alt)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetShiftDown(shift);
    event.SetAltDown(alt);
    return event;
}

} // namespace

TEST(KeyStrokeText, KeysWithTheirModifiersAndModifiersAlone)
{
    const struct {
        int code;
        bool ctrl, shift, alt;
        const char* text;
    } cases[] = {
        {'K', true, true, false, "Ctrl+Shift+K"},
        {WXK_F3, false, false, false, "F3"},
        {WXK_BACK, false, false, true, "Alt+Backspace"},
        {WXK_SHIFT, false, true, false, ""},
        {WXK_CONTROL, true, false, false, ""},
        {WXK_CAPITAL, false, false, false, ""},
        {WXK_WINDOWS_LEFT, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeyStrokeText(KeyPress(c.code, c.ctrl, c.shift, c.alt)), c.text);
    }
}

// Every key code the toolkit can deliver, with every modifier set, under the C locale (where the
// toolkit calls no character above 127 printable) and a UTF-8 one: no assertion (the window tests
// fail on one), and a key no shortcut can name has no text.
TEST(KeyStrokeText, EveryKeyCodeAndModifierGivesTextOrNothingWithoutAssertion)
{
    const int modifierSets[] = {wxMOD_NONE, wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT | wxMOD_CONTROL,
                                wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT, wxMOD_META, wxMOD_ALL};
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
        for (int code = WXK_NONE; code <= WXK_LAUNCH_APP2 + 16; ++code) {
            for (const int modifiers : modifierSets) {
                const std::string text = KeyStrokeText(code, modifiers);
                const bool named = code == WXK_BACK || code == WXK_TAB || code == WXK_RETURN || code == WXK_ESCAPE;
                if (code >= WXK_BROWSER_BACK || (code < ' ' && !named) || (code > WXK_DELETE && code < WXK_START)) {
                    EXPECT_EQ(text, "") << code << " " << modifiers << " " << locale;
                }
            }
        }
    }
    std::setlocale(LC_CTYPE, before.c_str());
}

TEST(KeyStrokeText, NamedKeysKeypadUnicodeDeadAndNoKey)
{
    const struct {
        int code;
        int modifiers;
        const char* text;
    } cases[] = {
        {'B', wxMOD_ALT, "Alt+B"},
        {WXK_ALT, wxMOD_ALT, ""},
        {WXK_NONE, wxMOD_NONE, ""},
        {WXK_NONE, wxMOD_CONTROL, ""},
        // Latin-1 letters come with their own code; others (the euro sign) as WXK_NONE.
        {0xE9, wxMOD_NONE, ""},
        {0xF1, wxMOD_SHIFT, ""},
        {0xDF, wxMOD_CONTROL, ""},
        {0xB4, wxMOD_NONE, ""}, // a dead acute accent's spacing form
        {0x7F, wxMOD_NONE, "Delete"},
        {WXK_NUMPAD_INSERT, wxMOD_NONE, "Num Insert"},
        {WXK_NUMPAD5, wxMOD_CONTROL, "Ctrl+KP_5"},
        {WXK_NUMPAD_ENTER, wxMOD_NONE, "Num Enter"},
        {WXK_F12, wxMOD_SHIFT, "Shift+F12"},
        {WXK_LBUTTON, wxMOD_NONE, ""},
        {WXK_MBUTTON, wxMOD_NONE, ""},
        {WXK_BROWSER_BACK, wxMOD_ALT, ""},
        {WXK_VOLUME_UP, wxMOD_NONE, ""},
        {WXK_LAUNCH_APP2, wxMOD_NONE, ""},
        {-5, wxMOD_NONE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyStrokeText(c.code, c.modifiers), c.text);
    }
}

// A key event as the toolkit makes it for a character without a key code of its own: WXK_NONE
// with the character's Unicode value.
TEST(KeyStrokeText, UnicodeKeyEventWithoutKeyCodeHasNoText)
{
    for (const wchar_t ch : {L'\u00e9', L'\u00f1', L'\u20ac', L'\u00df', L'\u4e2d'}) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = WXK_NONE;
        event.m_uniChar = ch;
        event.SetControlDown(true);
        EXPECT_EQ(KeyStrokeText(event), "") << static_cast<int>(ch);
    }
}

TEST(KeyStrokeText, CanonicalTextIsTheToolkitsSpellingOrNothing)
{
    const struct {
        std::string typed;
        std::string canonical;
    } cases[] = {
        {"ctrl+shift+k", "Ctrl+Shift+K"},
        {"Ctrl+Shift+K", "Ctrl+Shift+K"},
        {"alt+f4", "Alt+F4"},
        {"", ""},
        {"ctrl+", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanonicalKeyText(c.typed), c.canonical) << c.typed;
}
