#include "foundation/ui/bold_label.h"

CBoldLabel::CBoldLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxStaticText(parent, id, label, pos, size, style)
{
    SetFont(GetFont().Bold());
    // The bold text is wider: the label takes the size it now needs unless given one.
    if (size == wxDefaultSize)
        SetInitialSize();
}
