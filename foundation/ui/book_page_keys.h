#pragma once
// Ctrl+Page Down and Ctrl+Page Up turn the tabs of the book around the keyboard focus, from any
// control of its page. GTK's notebooks turn on these keys only when the control with the focus
// leaves them alone; lists, trees and text areas take them as their own page keys.
class wxBookCtrlBase;
class wxKeyEvent;
class wxWindow;

class CBookPageKeys {
public:
    // The keys turn the tabs of the books inside the dialog: the book nearest around the focus,
    // as GTK does, from the last tab round to the first.
    static void Bind(wxWindow* dialog);
    // The window keeps the keys for its own key-down handler (a box that records key strokes);
    // Escape too while the box shows a key, for the handler to drop that key (IsDropKey).
    static void LeaveToWindow(wxWindow* window);
    // Escape without modifiers: what a key-recording box's handler takes as dropping its key.
    static bool IsDropKey(const wxKeyEvent& event);
    // Ctrl+Page Down or Ctrl+Page Up, with no other modifier.
    static bool IsTurnKey(const wxKeyEvent& event);
    // The tabbed book nearest above the window, no higher than top; null when there is none.
    static wxBookCtrlBase* BookAround(wxWindow* window, const wxWindow* top);
};
