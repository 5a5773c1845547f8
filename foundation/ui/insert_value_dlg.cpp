/*
 * Offers the values in a sorted list and keeps the chosen text for GetValue. OK and a double click
 * both go through TransferDataFromWindow, which refuses to close the dialog while nothing is
 * selected.
 */
#include "foundation/ui/insert_value_dlg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

CInsertValueDlg::CInsertValueDlg(wxWindow* parent, const std::vector<std::string>& values,
                                 const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_aValues(values)
{
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 240), 0, nullptr,
                            wxLB_SINGLE | wxLB_SORT | wxLB_HSCROLL);
    m_pList->SetName("Values");
    for (const std::string& value : m_aValues)
        m_pList->Append(AnsiToWx(value));
    // Preselects the first entry in sorted order; with no values nothing is selected, so OK shows
    // the notice.
    if (m_pList->GetCount() > 0)
        m_pList->SetSelection(0);
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // EndModal alone would close the dialog without storing the choice in m_strValue.
        if (Validate() && TransferDataFromWindow())
            EndModal(wxID_OK);
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pList, 1, wxEXPAND | wxALL, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    CDialogPlacement::CentreOnOpener(*this);
}

bool CInsertValueDlg::TransferDataFromWindow()
{
    // The index counts sorted rows, not m_aValues: for "b", "a" row 0 is "a", so the text is read
    // from the list.
    const int selected = m_pList->GetSelection();
    if (selected == wxNOT_FOUND) {
        Notifier().Show("Notice", "Please select a value.");
        return false;
    }
    // The list holds only texts that came from Windows-1252.
    WxToAnsi(m_pList->GetString(static_cast<unsigned>(selected)), &m_strValue);
    return true;
}
