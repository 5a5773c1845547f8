/*
 * Builds two pages of labelled text boxes from a copy of the project's properties and reads the
 * editable ones back on OK. AddField records each box under its label, and GetField finds it again
 * by that label, so the labels serve as keys between building and reading back. The Statistics
 * boxes and the file name are read-only and are never read back.
 */
#include "shell/ui/project_file_properties_dlg.h"

#include "foundation/ui/refused_text_box.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProjectFilePropertiesDlg::CProjectFilePropertiesDlg(wxWindow* parent,
                                                     const CProjectFileProperties& properties)
    : CQMResizePropSheet(parent, "Project File Properties", 480, 460), m_Properties(properties)
{
    // The key has to be set before InitPlacement is called at the end of the constructor.
    m_strPlacementKey = "ProjFileProps";
    CreateSheetButtons();
    wxPanel* general = MakeGeneralPage();
    GetBookCtrl()->AddPage(general, "General");
    SetPageHelpTopic(general, "PROJECT_PROP_GENERAL");
    wxPanel* statistics = MakeStatisticsPage();
    GetBookCtrl()->AddPage(statistics, "Statistics");
    SetPageHelpTopic(statistics, "PROJECT_PROP_STATISTICS");
    SetTabBitmap("file_properties_tabs.png", wxColour(0xCC, 0xCC, 0xCC));
    LayoutDialog();
    // The minimum size and the placement come after LayoutDialog, since fitting the sheet to its
    // pages would change the size again.
    SetMinSize(wxSize(460, 420));
    if (!InitPlacement())
        CentreOnParent();
}

wxTextCtrl* CProjectFilePropertiesDlg::AddField(wxPanel* page, wxFlexGridSizer* grid,
                                                const wxString& label, const std::string& value,
                                                long style)
{
    auto* text = new wxTextCtrl(page, wxID_ANY, AnsiToWx(value), wxDefaultPosition, wxDefaultSize, style);
    wxString name = label;
    name.Replace("&", "");
    // The name loses the mnemonic mark and the colon: "Co&mments:" becomes "Comments". BeforeLast
    // gives an empty string when there is no colon, so each label needs one.
    text->SetName(name.BeforeLast(':'));
    grid->Add(CTabOrder::LabelFor(text, label), 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
    grid->Add(text, 1, wxEXPAND);
    // The label is stored with its mark and colon, and GetField must be given it in just that
    // form.
    m_aFields.emplace_back(label, text);
    return text;
}

wxPanel* CProjectFilePropertiesDlg::MakeGeneralPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    // AddField converts its value as ANSI text, but a file name needs the path conversion, so the
    // text is replaced. ChangeValue does this without sending a text event.
    AddField(page, grid, "&Filename:", m_Properties.m_strFileName, wxTE_READONLY)
        ->ChangeValue(PathToWx(m_Properties.m_strFileName));
    AddField(page, grid, "&Title:", m_Properties.m_strTitle, 0);
    AddField(page, grid, "&Author:", m_Properties.m_strAuthor, 0);
    AddField(page, grid, "&Company:", m_Properties.m_strCompany, 0);
    AddField(page, grid, "C&opyright:", m_Properties.m_strCopyright, 0);
    AddField(page, grid, "&URL:", m_Properties.m_strURL, 0);
    AddField(page, grid, "&Email:", m_Properties.m_strEmail, 0);
    AddField(page, grid, "Co&mments:", m_Properties.m_strComments, wxTE_MULTILINE | wxVSCROLL);
    // Rows count from 0, so row 7 is the eighth, "Comments", which takes the spare height. A field
    // added above it moves this number.
    grid->AddGrowableRow(7);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 10);
    page->SetSizer(sizer);
    return page;
}

wxPanel* CProjectFilePropertiesDlg::MakeStatisticsPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    AddField(page, grid, "&File Size:", m_Properties.m_strFileSize, wxTE_READONLY);
    AddField(page, grid, "&Created:", m_Properties.m_strCreated, wxTE_READONLY);
    AddField(page, grid, "&Modified:", m_Properties.m_strModified, wxTE_READONLY);
    AddField(page, grid, "&Accessed:", m_Properties.m_strAccessed, wxTE_READONLY);
    AddField(page, grid, "Created &Ver:", m_Properties.m_strCreatedVersion, wxTE_READONLY);
    AddField(page, grid, "Last &Saved Ver:", m_Properties.m_strSavedVersion, wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);
    page->SetSizer(sizer);
    return page;
}

// Compares the whole label, so "Author" does not find "&Author:" and gives null.
wxTextCtrl* CProjectFilePropertiesDlg::GetField(const wxString& label) const
{
    for (const auto& [fieldLabel, control] : m_aFields) {
        if (fieldLabel == label)
            return control;
    }
    return nullptr;
}

bool CProjectFilePropertiesDlg::TransferDataFromWindow()
{
    using Field = std::string CProjectFileProperties::*;
    // These labels must match those in MakeGeneralPage character for character, because the loop
    // below uses what GetField returns without a null check.
    const std::pair<const char*, Field> edits[] = {
        {"&Title:", &CProjectFileProperties::m_strTitle},
        {"&Author:", &CProjectFileProperties::m_strAuthor},
        {"&Company:", &CProjectFileProperties::m_strCompany},
        {"C&opyright:", &CProjectFileProperties::m_strCopyright},
        {"&URL:", &CProjectFileProperties::m_strURL},
        {"&Email:", &CProjectFileProperties::m_strEmail},
        {"Co&mments:", &CProjectFileProperties::m_strComments},
    };
    // All or nothing: one refused character keeps the sheet open and the copy as it was.
    CProjectFileProperties edited = m_Properties;
    for (const auto& [label, field] : edits) {
        if (!WxToAnsiOrRefuse(GetField(label)->GetValue(), &(edited.*field), this)) {
            // Puts the user at the box whose text could not be converted; returning false keeps
            // the sheet from closing.
            CRefusedTextBox::Focus(GetField(label));
            return false;
        }
    }
    m_Properties = edited;
    return true;
}
