/*
 * Builds the name dialog and decides when it may end. PressOk turns the box's text into a
 * std::string, passes it to the subclass's Check and stores it in m_strName only if there is no
 * refusal, so a refused or cancelled entry leaves the former name in place.
 */
#include "scripting/ui/script_name_dlg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CScriptNameDlg::CScriptNameDlg(wxWindow* parent, const wxString& caption, std::vector<std::string> takenNames,
                               const std::string& name)
    : wxDialog(parent, wxID_ANY, caption), m_strName(name), m_Rules(std::move(takenNames))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(this, wxID_ANY, "&Script name:");
    m_pName = new wxTextCtrl(this, wxID_ANY, AnsiToWx(name), wxDefaultPosition, wxSize(FromDIP(220), -1));
    m_pName->SetName("Script name");
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    static_cast<wxButton*>(FindWindow(wxID_OK))->SetDefault();
    // The event is not skipped, so wxDialog's own OK handling does not run and PressOk alone
    // decides whether the dialog ends.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
    m_pName->SelectAll();
    m_pName->SetFocus();
    CDialogPlacement::CentreOnOpener(*this);
}

bool CScriptNameDlg::PressOk()
{
    std::string name;
    // Text that cannot be converted stops here, before the rules see it.
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &name, this))
        return false;
    if (const std::optional<SScriptNameRefusal> refusal = Check(m_Rules, name)) {
        Notifier().Show(refusal->m_strCaption, refusal->m_strText);
        m_pName->SelectAll();
        m_pName->SetFocus();
        return false;
    }
    m_strName = name;
    // EndModal may be called only while ShowModal runs. Otherwise just the return code is set, and
    // the window is not hidden here.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
    return true;
}
