/*
 * Builds the dialog for a text that is plain or HTML and either named by file or typed in. The
 * constructor binds the radios and the two text rows to the base class, whose Finish then loads
 * them. Clicking a source radio only changes which boxes are enabled; the choice reaches m_values
 * when the boxes are read. Browse and Import run the same way: store the boxes, ask for a path,
 * put the result in a box, store again.
 */
#include "designer/ui/cust_ctrl_scrolling_text_prop_dlg.h"

#include "designer/text_file_filter.h"
#include "foundation/line_ends.h"
#include "foundation/notifier.h"
#include "foundation/text_import_reader.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace {

wxButton* ScrollingTextIconButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip)
{
    auto* button = new wxButton(parent, wxID_ANY, label);
    button->SetBitmap(wxArtProvider::GetBitmapBundle(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

} // namespace

CCustCtrlScrollingTextPropDlg::CCustCtrlScrollingTextPropDlg(wxWindow* parent, CDesignDoc& doc,
                                                             CVYXCtrlBase& control, CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* type = new wxStaticBoxSizer(wxVERTICAL, this, "Text Type");
    // The radio's index is the stored value: 0 for plain text, 1 for HTML. ChooseFile relies on
    // this order when it tests m_aHtml[1].
    m_aHtml = AddRadios(type->GetStaticBox(), type, {"&Plain text", "&HTML"}, &SCustCtrlValues::m_nIsHTML,
                        wxHORIZONTAL);
    body->Add(type, 0, wxEXPAND | wxBOTTOM, 6);
    body->Add(MakeSourceGroup(), 1, wxEXPAND | wxBOTTOM, 6);
    AddVisibleRow(body);
    // Has to come last, since loading the boxes uses the radios and pointers that MakeSourceGroup
    // sets. Called from this constructor's body, a virtual call already reaches this class's
    // UpdateEnabling.
    Finish(body);
}

wxSizer* CCustCtrlScrollingTextPropDlg::MakeSourceGroup()
{
    auto* source = new wxStaticBoxSizer(wxVERTICAL, this, "Source");
    wxWindow* box = source->GetStaticBox();
    // wxRB_GROUP starts a new group, and the next radio, made without the flag, joins it. Keep the
    // two creations together so that they exclude each other.
    auto* fromFile = new wxRadioButton(box, wxID_ANY, "Load from &file", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* specify = new wxRadioButton(box, wxID_ANY, "&Specify now");
    m_aSpecify = {fromFile, specify};
    for (wxRadioButton* radio : m_aSpecify)
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    // Any nonzero type turns on the second radio, and reading gives back 0 or 1: a stored 2 shows
    // as "Specify now" and is read as 1.
    BindExtra([this](const SCustCtrlValues& values) { m_aSpecify[values.m_nSpecifyType ? 1 : 0]->SetValue(true); },
              [this](SCustCtrlValues& values) {
                  values.m_nSpecifyType = m_aSpecify[1]->GetValue() ? 1 : 0;
                  return true;
              });

    source->Add(fromFile, 0, wxBOTTOM, 4);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    auto* fileColumn = new wxBoxSizer(wxVERTICAL);
    // Row 0 is the file name and row 1 below is the typed text; the numbers must match the order
    // of CCustCtrlPropsModel::TextIDs.
    m_pFile = AddTextRow(box, fileColumn, "", 0, false);
    m_pFile->SetName("File");
    fileRow->Add(fileColumn, 1, wxEXPAND | wxLEFT, 18);
    m_pBrowse = ScrollingTextIconButton(box, "Bro&wse", wxART_FILE_OPEN, "Browse for file");
    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    fileRow->Add(m_pBrowse, 0, wxLEFT | wxALIGN_TOP, 6);
    source->Add(fileRow, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 6);

    source->Add(specify, 0, wxBOTTOM, 4);
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    auto* textColumn = new wxBoxSizer(wxVERTICAL);
    m_pText = AddTextRow(box, textColumn, "", 1, true);
    m_pText->SetName("Text");
    textRow->Add(textColumn, 1, wxEXPAND | wxLEFT, 18);
    m_pImport = ScrollingTextIconButton(box, "&Import", wxART_FILE_OPEN, "Import text from file");
    m_pImport->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); });
    textRow->Add(m_pImport, 0, wxLEFT | wxALIGN_TOP, 6);
    source->Add(textRow, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 6);
    return source;
}

void CCustCtrlScrollingTextPropDlg::UpdateEnabling()
{
    // Read from the radio, not from m_values, which still holds the earlier choice just after a
    // click.
    const int nSpecifyType = m_aSpecify[1]->GetValue() ? 1 : 0;
    const bool bFile = CCustCtrlPropsModel::IsFileEnabled(nSpecifyType);
    const bool bText = CCustCtrlPropsModel::IsTextEnabled(nSpecifyType);
    m_pFile->Enable(bFile);
    m_pBrowse->Enable(bFile);
    m_pText->Enable(bText);
    m_pImport->Enable(bText);
}

std::string CCustCtrlScrollingTextPropDlg::ChooseFile(const wxString& title)
{
    // The filter follows the radio that is on now.
    const bool bHtml = m_aHtml[1]->GetValue();
    wxFileDialog dialog(this, title, "", "", AnsiToWx(TextFileFilter(bHtml)),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    return WxToPath(dialog.GetPath());
}

void CCustCtrlScrollingTextPropDlg::OnBrowse()
{
    // A refused box ends the action before the file dialog opens, so the path is not asked for in
    // vain.
    if (!TransferDataFromWindow())
        return;
    const std::string path = ChooseFile("Open");
    if (path.empty())
        return;
    // ChangeValue sends no text event, so the new path is stored by the explicit transfer that
    // follows.
    m_pFile->ChangeValue(PathToWx(path));
    TransferDataFromWindow();
}

void CCustCtrlScrollingTextPropDlg::OnImport()
{
    if (!TransferDataFromWindow())
        return;
    const std::string path = ChooseFile("Import");
    if (!path.empty())
        ImportFile(path);
}

bool CCustCtrlScrollingTextPropDlg::ImportFile(const std::string& path)
{
    CTextImportReader reader;
    const int result = reader.Load(path);
    // Returns before the text box is touched, so a failed load leaves the typed text as it was.
    if (result != CTextImportReader::kLoaded) {
        Notifier().Show(CTextImportReader::kErrorCaption, reader.GetErrorMessage(result, path));
        return false;
    }
    // Replaces the whole text instead of inserting at the caret. A wxTextCtrl works with bare line
    // feeds, so "a\r\nb" goes in as "a\nb".
    m_pText->ChangeValue(AnsiToWx(CrLfToLf(reader.GetText())));
    TransferDataFromWindow();
    return true;
}
