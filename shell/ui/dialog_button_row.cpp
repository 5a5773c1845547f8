/*
 * Makes a right-aligned row of OK, Cancel and Help buttons with standard ids; the caller puts the
 * returned sizer into its layout.
 */
#include "shell/ui/dialog_button_row.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxBoxSizer* MakeOkCancelHelpRow(wxWindow* dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(dialog, wxID_HELP, "&Help"));
    return buttons;
}
