/*
 * Builds the page that asks for a file and the kind of information to read from it; both inputs
 * are bound to the answers and moved by the base page.
 */
#include "settings/ui/project_wizard_file_version.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardFileVersion::CProjectWizardFileVersion(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageFileVersion)
{
    AddGroup("Identify Version From File Info",
             "You have chosen to identify the installed version of your software using file information. Please "
             "specify the file whose information represents the installed version of your software.");
    AddText("&File:", &A::m_strFilePath, "LastProjWiz_VerDetect_ByFile_FilePath");
    // The position is what gets stored, from 0 for "File Version" to 4 for "CRC Value", so
    // reordering the items changes the meaning of the answer.
    AddChoice("&Information:", {"File Version", "Product Version", "Creation Date", "Modified Date", "CRC Value"},
              &A::m_nFileValueType);
}
