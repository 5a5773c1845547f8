/*
 * Builds a page that asks for a registry main key, sub key, value name and value type, each bound
 * to its own answer.
 */
#include "settings/ui/project_wizard_registry_value.h"

#include "settings/project_wizard_pages.h"
#include "settings/registry_main_key_names.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardRegistryValue::CProjectWizardRegistryValue(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageRegistryValue)
{
    AddGroup("Identify Version From Registry",
             "You have chosen to identify the installed version of your software by checking the value of a "
             "registry key. Please specify the registry value where the installed version of your software is "
             "stored.");
    std::vector<wxString> keys;
    // Row order follows the index of CRegistryMainKeyNames: row 0 is the name of index 0 and row 4
    // that of index 4.
    for (int32_t index = 0; index < 5; ++index)
        keys.push_back(CRegistryMainKeyNames::GetMainKeyName(index));
    AddChoice("&Main key:", keys, &A::m_nRegMainKey);
    AddText("&Sub key:", &A::m_strRegSubKey, "LastProjWiz_VerDetect_ByReg_SubKey");
    AddText("&Value:", &A::m_strRegValueName, "LastProjWiz_VerDetect_ByReg_ValueName");
    // The helper gets only labels and an integer answer, so a label's position is all that ties it
    // to a number.
    AddChoice("Value &type:", {"Version", "ISO Date", "CRC Value"}, &A::m_nRegValueType);
}
