/*
 * Builds a horizontal sizer whose leading stretch spacer takes up the spare width; the buttons are
 * children of the dialog, but the caller must place the returned sizer.
 */
#include "foundation/ui/dialog_button_row.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxBoxSizer* MakeOkCancelHelpRow(wxWindow* dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    // Enter in any field of the dialog presses OK.
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(dialog, wxID_HELP, "&Help"));
    return buttons;
}
