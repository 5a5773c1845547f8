/*
 * Builds a dialog around a list of languages, where OK and a double-click close it through the
 * same check. Accept stores the selected index for GetChosen, or shows a message and returns
 * false; the handlers call EndModal only when it returns true. The list is filled in the order of
 * the offers, so a list index is also an index into them.
 */
#include "foundation/ui/add_language_dlg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "foundation/ui/dialog_button_row.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAddLanguageDlg::CAddLanguageDlg(wxWindow* parent, const std::vector<std::string>& offers)
    : wxDialog(parent, wxID_ANY, "Add New Language", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 220));
    m_pList->SetName("Available languages");
    for (const std::string& offer : offers)
        m_pList->Append(AnsiToWx(offer));
    auto* buttons = MakeOkCancelHelpRow(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CTabOrder::LabelFor(m_pList, "&Available languages:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(m_pList, 1, wxEXPAND | wxALL, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY, "* - Denotes languages that have language files installed."), 0,
               wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // The fitted size becomes the minimum, so resizing cannot squeeze the controls below it.
    SetMinSize(GetSize());
    CHelpTopicBinding::Bind(this, "ADD_NEW_LANGUAGE");
    // The event is not skipped, so the dialog's default OK handling cannot close it past Accept.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    });
    CentreOnParent();
}

bool CAddLanguageDlg::Accept()
{
    const int selected = m_pList->GetSelection();
    if (selected == wxNOT_FOUND) {
        Notifier().Show("Data Validation Error", "You must select a language to add to your project.");
        m_pList->SetFocus();
        return false;
    }
    // Set only on success: a refused OK leaves the earlier value, -1 at first.
    m_nChosen = selected;
    return true;
}
