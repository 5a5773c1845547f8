/*
 * Lays out labelled rows in a titled group box. The constructor nests a grid in the box and the
 * box in the caller's sizer; each later call then fills the next grid row and moves a shared row
 * counter on, so rows appear in the order of the calls. AddText makes its own box and passes it to
 * AddControl, which places any labelled control.
 */
#include "builder/ui/form_grid.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CFormGrid::CFormGrid(wxWindow* parent, wxSizer* outer, const wxString& group, int proportion)
{
    m_pGroup = new wxStaticBoxSizer(wxVERTICAL, parent, group);
    m_pBox = m_pGroup->GetStaticBox();
    m_pGrid = new wxGridBagSizer(6, 8);
    m_pGroup->Add(m_pGrid, 0, wxEXPAND | wxALL, 8);
    outer->Add(m_pGroup, proportion, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    outer->AddSpacer(2);
}

wxTextCtrl* CFormGrid::AddText(const wxString& label, wxWindow* button, long style)
{
    auto* box = new wxTextCtrl(m_pBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    // Sets a least width of 220 pixels; -1 leaves the height to the control.
    box->SetMinSize(wxSize(220, -1));
    AddControl(label, box, button);
    return box;
}

void CFormGrid::AddControl(const wxString& label, wxWindow* control, wxWindow* button)
{
    m_pLastLabel = new wxStaticText(m_pBox, wxID_ANY, label);
    // Tab order as the row reads, whatever order the caller made them in: the label (whose
    // mnemonic leads to the next control), the control, then its button.
    m_pLastLabel->MoveBeforeInTabOrder(control);
    // The toolkit can reorder only siblings, so a button with another parent keeps its place in
    // the tab order.
    if (button && button->GetParent() == control->GetParent())
        button->MoveAfterInTabOrder(control);
    m_pGrid->Add(m_pLastLabel, wxGBPosition(m_nRow, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (button)
        row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    // The counter moves on only here, after the label has used it: in the first row the label goes
    // to (0, 0) and the control to (0, 1), and the next row starts at 1.
    m_pGrid->Add(row, wxGBPosition(m_nRow++, 1), wxDefaultSpan, wxEXPAND);
    // The column may be made growable only once, so rows after the first skip this.
    if (!m_pGrid->IsColGrowable(1))
        m_pGrid->AddGrowableCol(1);
}

wxCheckBox* CFormGrid::AddCheck(const wxString& label)
{
    auto* check = new wxCheckBox(m_pBox, wxID_ANY, label);
    // Takes a whole row but leaves the last label alone, so GetLastLabel still gives the label of
    // the latest labelled row.
    m_pGrid->Add(check, wxGBPosition(m_nRow++, 0), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
    return check;
}
