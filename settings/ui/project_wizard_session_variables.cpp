/*
 * Builds the wizard's welcome page with boxes for company, product and encryption key, and a
 * button that fills in a new key through the answers rather than the box.
 */
#include "settings/ui/project_wizard_session_variables.h"

#include "settings/project_wizard_key.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

CProjectWizardSessionVariables::CProjectWizardSessionVariables(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageGeneralInfo)
{
    AddGroup("Ravolin Project Wizard", "Welcome to the Ravolin Project Wizard! This wizard will guide you through the "
                                       "steps of creating an update for your software.");
    AddWideText("What is your &company name?", &A::m_strCompany, "LastProjWiz_Company");
    AddWideText("What is your &product's name or title?", &A::m_strProductName, "LastProjWiz_ProductName");
    // Made before its row, because AddWideText takes the finished button as an argument.
    m_pGenerate = MakeButton("&Generate", wxART_REFRESH, "Generate a unique encryption key");
    AddWideText("Please specify a unique (per-project) server file encryption &key:", &A::m_strEncKey, "EncKey",
                m_pGenerate);
    m_pGenerate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Generate(); });
}

void CProjectWizardSessionVariables::Generate()
{
    // The order matters: TransferDataToWindow rewrites the boxes from the answers, so a company
    // name just typed would be lost unless taken first. Taking the boxes after the new key was set
    // would put the old key back.
    TakeForBack();
    Answers().m_strEncKey = CProjectWizardKey::GenerateKey();
    TransferDataToWindow();
}
