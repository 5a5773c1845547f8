/*
 * Edits one script path, held in m_strPath as ANSI text and converted for the text box and back.
 * wxDialog calls TransferDataToWindow when the dialog opens and TransferDataFromWindow on OK.
 * OnBrowse uses the same pair, so typed text reaches the file dialog and the picked file reaches
 * the box.
 */
#include "settings/ui/script_file_props_dlg.h"

#include "foundation/ui/ansi_wx_text.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CScriptFilePropsDlg::CScriptFilePropsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Script File Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The label goes before its box: its Alt key moves to the control after it, which otherwise
    // is Cancel.
    auto* label = new wxStaticText(this, wxID_ANY, "&Script file location:");
    m_pPath = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(380, -1));
    m_pPath->SetName("Script file location");
    m_pBrowse = new wxButton(this, wxID_ANY, "&Browse");
    m_pBrowse->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON, wxSize(16, 16)));
    m_pBrowse->SetToolTip("Browse for a script file");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(m_pBrowse);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(row, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    // The height is held at the fitted one, so the dialog grows only in width, and the path box
    // with its proportion of 1 takes the gain.
    SetMaxSize(wxSize(-1, GetSize().y));
    m_PathEdit.Attach(m_pPath);
    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    CentreOnParent();
}

bool CScriptFilePropsDlg::TransferDataToWindow()
{
    // ChangeValue sends no text event, unlike SetValue.
    m_pPath->ChangeValue(AnsiToWx(m_strPath));
    return true;
}

bool CScriptFilePropsDlg::TransferDataFromWindow()
{
    return WxToAnsiOrRefuse(m_pPath->GetValue(), &m_strPath, this);
}

void CScriptFilePropsDlg::OnBrowse()
{
    // Takes the typed path first, since it is the file dialog's default name below; a refused text
    // ends the browsing.
    if (!TransferDataFromWindow())
        return;
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, AnsiToWx(m_strPath),
                        "Script Files (*.lua)|*.lua|All Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string path;
    // Converted into a local, so that a refused pick leaves m_strPath and the box unchanged.
    if (!WxToAnsiOrRefuse(dialog.GetPath(), &path, this))
        return;
    m_strPath = path;
    TransferDataToWindow();
}
