/*
 * Underlines a static text, deriving the font from the one the control already has.
 */
#include "foundation/ui/font_label.h"

CFontLabel::CFontLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxStaticText(parent, id, label, pos, size, style)
{
    SetFont(GetFont().Underlined());
}
