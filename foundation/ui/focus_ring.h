#pragma once
// Shows which window has the keyboard focus where the window itself draws no sign of it (a
// placeholder panel, an HTML page): a rectangle in the highlight colour, drawn by the window that
// holds it in the border it keeps around it, or by the window itself just inside its edge. The
// toolkit's controls get the same rectangle through its style sheet.
class wxWindow;

class CFocusRing {
public:
    // The width of the rectangle; a holder keeps this much space around the window.
    static constexpr int kWidth = 2;

    // holder paints the ring while target has the focus; holder may be target itself. Both
    // live together (target is holder or its child).
    static void Attach(wxWindow* holder, wxWindow* target);
    // True when a ring shows target's focus.
    static bool IsAttached(const wxWindow* target);
    // The toolkit's own controls (buttons, boxes, lists, check boxes) draw their focus as a
    // rectangle of the same colour and width, where the theme would draw a faint dotted line.
    // Once, after the toolkit has started.
    static void ShowOnControls();
};
