/*
 * Builds one group box with a check box and a two-column grid of labelled controls bound to
 * m_Prefs. Three rows pair a path box with a Browse button, whose handler passes the same field to
 * BrowseFile with a filter for that kind of file.
 */
#include "shell/ui/prefs_code_signing_page.h"

#include "foundation/preferences.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void CPrefsCodeSigningPage::CreateControls()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Code Signing Defaults");
    // The controls are made as children of the static box rather than of the page, which is the
    // parent wxStaticBoxSizer expects for its contents.
    wxWindow* box = group->GetStaticBox();
    group->Add(BindCheck(box, "&CodeSign updates", m_Prefs.m_nCodeSignSetups), 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->AddGrowableCol(1);
    // The position in this list is the tool number kept in m_nCodeSignTool, so new entries belong
    // at the end; swapping these two would change what a stored 0 or 1 means.
    wxArrayString tools;
    tools.Add("osslsigncode with a PKCS#12 file");
    tools.Add("osslsigncode with a certificate and key");
    AddRow(grid, "Code signing t&ool:",
           BindChoice(box, tools, m_Prefs.m_nCodeSignTool, "Code signing tool"));
    AddRow(grid, "Tool &location:",
           BindPath(box, m_Prefs.m_strCodeSignLocation, "Tool location"),
           MakeBrowseButton(box, [this] { BrowseFile(m_Prefs.m_strCodeSignLocation, kToolFilter); }));
    AddRow(grid, "C&ertificate filename:",
           BindPath(box, m_Prefs.m_strCodeSignSPCFile, "Certificate filename"),
           MakeBrowseButton(box, [this] { BrowseFile(m_Prefs.m_strCodeSignSPCFile, kCertificateFilter); }));
    AddRow(grid, "&Private key filename:",
           BindPath(box, m_Prefs.m_strCodeSignPVKFile, "Private key filename"),
           MakeBrowseButton(box, [this] { BrowseFile(m_Prefs.m_strCodeSignPVKFile, kKeyFilter); }));
    AddRow(grid, "&Timestamp URL:",
           BindText(box, m_Prefs.m_strCodeSignTimeStampURL, "Timestamp URL"));
    AddRow(grid, "Other &arguments:",
           BindText(box, m_Prefs.m_strCodeSignArguments, "Other arguments"));
    group->Add(grid, 0, wxEXPAND | wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);
}
