/*
 * Builds the page that locates a version inside an INI file by path, section and value name, each
 * bound to its own answer.
 */
#include "settings/ui/project_wizard_ini_file_value.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardINIFileValue::CProjectWizardINIFileValue(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageINIFileValue)
{
    AddGroup("Identify Version From INI File",
             "You have chosen to identify the installed version of your software by checking a value in an INI "
             "file. Please specify the INI file value where the installed version of your software is stored.");
    AddText("&INI file:", &A::m_strINIFilePath, "LastProjWiz_VerDetect_ByINI_FilePath");
    AddText("&Section:", &A::m_strINISection, "LastProjWiz_VerDetect_ByINI_Section");
    AddText("&Value:", &A::m_strINIValueName, "LastProjWiz_VerDetect_ByINI_ValueName");
    // Stored by position: "Version" is 0, "ISO Date" is 1 and "CRC Value" is 2, so new items
    // belong at the end.
    AddChoice("Value &type:", {"Version", "ISO Date", "CRC Value"}, &A::m_nINIValueType);
}
