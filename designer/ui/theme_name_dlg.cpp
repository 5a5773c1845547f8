/*
 * Builds a one-row name prompt, and TryOK decides whether OK may close it. The typed text is
 * converted to a narrow string first, then checked against the themes, and stored only when both
 * steps pass, so m_strName is meaningful only after a wxID_OK result.
 */
#include "designer/ui/theme_name_dlg.h"

#include "designer/theme_name_check.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The theme list is kept by reference and read on each OK, so it must outlive the dialog.
CThemeNameDlg::CThemeNameDlg(wxWindow* parent, const CThemeList& themes)
    : wxDialog(parent, wxID_ANY, "New Theme Name", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Themes(themes)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Theme name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pName = new wxTextCtrl(this, kNameId);
    m_pName->SetMinSize(wxSize(m_pName->GetTextExtent("M").x * 24, -1));
    row->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 12);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    // Taken after the fit: the height stays at the fitted one and the resize border can only widen
    // the name box.
    SetMaxSize(wxSize(-1, GetSize().y));
    // The handler does not skip the event, so wxDialog's own OK handling cannot close the dialog
    // before the name is checked.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TryOK(); }, wxID_OK);
    CHelpTopicBinding::Bind(this, "THEME");
    m_pName->SetFocus();
    CDialogPlacement::CentreOnOpener(*this);
}

bool CThemeNameDlg::TryOK()
{
    std::string name;
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &name, this))
        return false;
    switch (CThemeNameCheck::Check(name, m_Themes)) {
    case CThemeNameCheck::EVerdict::kExists:
        Notifier().Show(CThemeNameCheck::kExistsCaption, CThemeNameCheck::kExistsText);
        return false;
    case CThemeNameCheck::EVerdict::kBadCharacters:
        Notifier().Show(CThemeNameCheck::kBadCharactersCaption, CThemeNameCheck::BadCharactersText());
        return false;
    case CThemeNameCheck::EVerdict::kOk:
        break;
    }
    m_strName = name;
    EndModal(wxID_OK);
    return true;
}
