/*
 * Runs a dialog that takes a screen name and a description. The constructor fills the boxes from
 * the caller's texts and binds OK to Accept, which converts both texts, has the name checked
 * against the document and only then stores the results. The document pointer is kept and used
 * when OK is pressed, so it must stay valid while the dialog is open.
 */
#include "designer/ui/add_to_gallery_dlg.h"

#include "designer/screen_gallery.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/dialog_button_row.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/tab_order.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CAddToGalleryDlg::CAddToGalleryDlg(wxWindow* parent, IScreenDocument* document, const std::string& name,
                                   const std::string& description)
    : wxDialog(parent, wxID_ANY, "Add to Gallery", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDocument(document)
{
    m_pName = new wxTextCtrl(this, kNameId, AnsiToWx(name), wxDefaultPosition, wxSize(320, -1));
    m_pName->SetName("Screen name");
    m_pDescription = new wxTextCtrl(this, kDescriptionId, AnsiToWx(description), wxDefaultPosition,
                                    wxSize(320, 110), wxTE_MULTILINE);
    m_pDescription->SetName("Description");
    auto* buttons = MakeOkCancelHelpRow(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CTabOrder::LabelFor(m_pName, "&Screen name:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(m_pName, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(CTabOrder::LabelFor(m_pDescription, "&Description:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // The only row with a proportion, so the description box takes the extra height when the
    // dialog is enlarged.
    sizer->Add(m_pDescription, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    // Must follow the fit: the fitted size becomes the smallest one the resizable border allows.
    SetMinSize(GetSize());
    CHelpTopicBinding::Bind(this, "ADD_TO_GALLERY");
    // The event is not skipped, so wxDialog's own OK handling does not run and a refused input
    // keeps the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Accept())
            EndModal(wxID_OK);
    }, wxID_OK);
    CDialogPlacement::CentreOnOpener(*this);
    m_pName->SetFocus();
    m_pName->SelectAll();
}

bool CAddToGalleryDlg::Accept()
{
    std::string name;
    std::string description;
    // Stops at the first text that cannot be converted, so the description is not tried after the
    // name has failed.
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &name, this) ||
        !WxToAnsiOrRefuse(m_pDescription->GetValue(), &description, this))
        return false;
    if (!CScreenGallery::AcceptName(m_pDocument, name)) {
        m_pName->SetFocus();
        return false;
    }
    // Reached only when both texts have passed, so a refused attempt leaves the stored results as
    // they were.
    m_strName = name;
    m_strDescription = description;
    return true;
}
