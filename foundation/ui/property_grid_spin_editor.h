#pragma once
// The property grid's spin editor with its spin button fitted to the row. The grid gives the
// button the row's height, which is below the least height the toolkit's theme gives the button's
// (hidden) text part; in the grids this editor works in, that part asks for no least height.
#include <wx/propgrid/advprops.h>

class CPropertyGridSpinEditor : public wxPGSpinCtrlEditor {
public:
    // The editor, registered with the grids on the first call.
    static const wxPGEditor* Get();

    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;
};
