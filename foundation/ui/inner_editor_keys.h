#pragma once
// Escape and Return belong to the innermost control around the keyboard focus that has a use for
// them, before a dialog's Cancel or default button sees them. Escape first ends an open completion
// list or call tip, a drop-down, an in-place editor of a list or tree, or a property grid's cell
// editor; Return first commits a grid cell's edit and moves on to the next row, or opens the
// editor of the row on focus. Only a key that nothing inside wants reaches the dialog. A
// drop-down's list is a window of its own: the walk from the focus goes on from it to the control
// that owns it.
class wxKeyEvent;
class wxWindow;

class CInnerEditorKeys {
public:
    // Installs the rule on a dialog that hosts grids or editors: its key hook comes last, after
    // each control's own.
    static void Bind(wxWindow* dialog);
    // From a control's own key hook: the rule for the controls from the focus up to window; true
    // when one of them took the key (the hook then goes no higher).
    static bool KeepInside(const wxKeyEvent& event, wxWindow* window);
};
