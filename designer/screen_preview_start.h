#pragma once
// The steps of showing a screen in the live preview that need no window: which screen of the
// list a session starts with, the "On Preload" event, the controls' Visible flags on their
// windows, and the control that gets the keyboard focus.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVYXCtrlBase;
class CVYXScreenBase;

class CScreenPreviewStart {
public:
    // The first screen whose Name equals the name (with case); the first screen when the name is
    // empty or no screen has it; null for an empty list.
    static CVYXScreenBase*
    FindStartScreen(const std::vector<std::unique_ptr<CVYXScreenBase>>& screens,
                    std::string_view name);
    // The screen's "IDS_WINDOW_TITLE" in its current language with the session variables
    // expanded; empty when the language has no such message.
    static std::string WindowTitle(CVYXScreenBase& screen);
    // Hands "On Preload" to the screen's event hook when the screen has it; a progress page is
    // marked running meanwhile.
    static void RunPreload(CVYXScreenBase& screen);
    // Shows or hides every control's window as its Visible flag says.
    static void ApplyVisibleFlags(CVYXScreenBase& screen);
    // Focuses the control window the screen remembers when it is still there, else the first
    // tab stop, which the screen then remembers; the control focused, or null.
    static CVYXCtrlBase* FocusControl(CVYXScreenBase& screen);
};
