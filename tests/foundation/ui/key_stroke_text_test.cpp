#include "foundation/ui/key_stroke_text.h"

#include <gtest/gtest.h>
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
