/*
 * Builds the wizard page that asks how the installed version is identified: four radio buttons,
 * the last a way to skip the step, tied to one number field of the wizard's answers.
 */
#include "settings/ui/project_wizard_version_id_method.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardVersionIdMethod::CProjectWizardVersionIdMethod(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageVersionIdMethod)
{
    AddGroup("Version Identification Method",
             "The Ravolin Client application needs to identify the version \nof your software that is "
             "currently installed on the user's system. What method of version identification do you "
             "use?");
    AddRadios({"&Registry key", "&File information", "&INI file", "&Other  (skip this step for now)"},
              &A::m_nVersionIdMethod);
}
