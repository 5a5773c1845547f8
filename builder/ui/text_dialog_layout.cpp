/*
 * Builds a dialog from the top down in one vertical sizer. AddTextDialogRow may be called several
 * times, and FinishTextDialog comes last because it adds the buttons and fixes the size.
 */
#include "builder/ui/text_dialog_layout.h"

#include "foundation/ui/dialog_placement.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Makes the sizer on first use. The cast relies on the dialog having no sizer of another type set
// beforehand.
wxBoxSizer* RowsOf(wxDialog* dialog)
{
    if (!dialog->GetSizer())
        dialog->SetSizer(new wxBoxSizer(wxVERTICAL));
    return static_cast<wxBoxSizer*>(dialog->GetSizer());
}

} // namespace

STextDialogRow AddTextDialogRow(wxDialog* dialog, const wxString& label, wxWindow* button)
{
    STextDialogRow row;
    wxBoxSizer* rows = RowsOf(dialog);
    // The label is made just before its box, so that its mnemonic leads to the box that follows
    // it.
    row.label = new wxStaticText(dialog, wxID_ANY, label);
    row.box = new wxTextCtrl(dialog, wxID_ANY);
    row.box->SetMinSize(wxSize(320, -1));
    rows->Add(row.label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(row.box, 1, wxALIGN_CENTER_VERTICAL);
    if (button)
        line->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    rows->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    return row;
}

void FinishTextDialog(wxDialog* dialog)
{
    wxBoxSizer* rows = RowsOf(dialog);
    rows->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // Fits the dialog to its rows and makes that its minimum size. Centring comes after, as it
    // depends on the final size.
    rows->SetSizeHints(dialog);
    CDialogPlacement::CentreOnOpener(*dialog);
}
