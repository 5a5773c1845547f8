/*
 * Builds the whole dialog in its constructor, nesting the icon and a column of texts in a row
 * above the OK button.
 */
#include "shell/ui/about_dlg.h"

#include "foundation/ui/ansi_wx_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent, const std::string& version, const std::string& iconFile)
    : wxDialog(parent, wxID_ANY, "About Ravolin")
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    // The icon is optional: with no file name, or when loading fails, the row holds just the
    // texts.
    if (!iconFile.empty() && icon.LoadFile(AnsiToWx(iconFile), wxBITMAP_TYPE_PNG))
        row->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxALL, 12);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, wxID_ANY, "Ravolin");
    name->SetFont(name->GetFont().Bold().Scaled(1.4f));
    texts->Add(name, 0, wxBOTTOM, 6);
    texts->Add(new wxStaticText(this, 1308, "Version: " + AnsiToWx(version)), 0);
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 10);
    // Fitting sets the final size, which centring then relies on.
    SetSizerAndFit(sizer);
    CentreOnParent();
}
