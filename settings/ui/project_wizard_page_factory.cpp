#include "settings/ui/project_wizard_page_factory.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_file_version.h"
#include "settings/ui/project_wizard_finished.h"
#include "settings/ui/project_wizard_ftp_patch.h"
#include "settings/ui/project_wizard_ftp_server_settings.h"
#include "settings/ui/project_wizard_ini_file_value.h"
#include "settings/ui/project_wizard_interface_type.h"
#include "settings/ui/project_wizard_languages.h"
#include "settings/ui/project_wizard_local_patch.h"
#include "settings/ui/project_wizard_local_server_settings.h"
#include "settings/ui/project_wizard_patch_location.h"
#include "settings/ui/project_wizard_patch_settings.h"
#include "settings/ui/project_wizard_registry_value.h"
#include "settings/ui/project_wizard_select_template.h"
#include "settings/ui/project_wizard_server_files_prefix.h"
#include "settings/ui/project_wizard_session_variables.h"
#include "settings/ui/project_wizard_target_version.h"
#include "settings/ui/project_wizard_theme_page.h"
#include "settings/ui/project_wizard_update_method.h"
#include "settings/ui/project_wizard_update_server_type.h"
#include "settings/ui/project_wizard_upload_file_copy.h"
#include "settings/ui/project_wizard_upload_ftp.h"
#include "settings/ui/project_wizard_upload_method.h"
#include "settings/ui/project_wizard_version_id_method.h"
#include "settings/ui/project_wizard_web_patch.h"
#include "settings/ui/project_wizard_web_server_settings.h"

CProjectWizardPage* CreateProjectWizardPage(CProjectWizardDlg* wizard, int page)
{
    switch (page) {
    case kPageGeneralInfo: return new CProjectWizardSessionVariables(wizard);
    case kPageInterfaceType: return new CProjectWizardInterfaceType(wizard);
    case kPageTheme: return new CProjectWizardThemePage(wizard);
    case kPageLanguages: return new CProjectWizardLanguages(wizard);
    case kPageDownloadMethod: return new CProjectWizardUpdateServerType(wizard);
    case kPageLocalServer: return new CProjectWizardLocalServerSettings(wizard);
    case kPageWebServer: return new CProjectWizardWebServerSettings(wizard);
    case kPageFTPServer: return new CProjectWizardFTPServerSettings(wizard);
    case kPageServerFilesPrefix: return new CProjectWizardServerFilesPrefix(wizard);
    case kPageUploadMethod: return new CProjectWizardUploadMethod(wizard);
    case kPageUploadFTP: return new CProjectWizardUploadFTP(wizard);
    case kPageUploadFileCopy: return new CProjectWizardUploadFileCopy(wizard);
    case kPageVersionIdMethod: return new CProjectWizardVersionIdMethod(wizard);
    case kPageRegistryValue: return new CProjectWizardRegistryValue(wizard);
    case kPageFileVersion: return new CProjectWizardFileVersion(wizard);
    case kPageINIFileValue: return new CProjectWizardINIFileValue(wizard);
    case kPageTargetVersion: return new CProjectWizardTargetVersion(wizard);
    case kPageUpdateMethod: return new CProjectWizardUpdateMethod(wizard);
    case kPagePatchLocation: return new CProjectWizardPatchLocation(wizard);
    case kPageLocalPatch: return new CProjectWizardLocalPatch(wizard);
    case kPageWebPatch: return new CProjectWizardWebPatch(wizard);
    case kPageFTPPatch: return new CProjectWizardFTPPatch(wizard);
    case kPagePatchSettings: return new CProjectWizardPatchSettings(wizard);
    case kPageSelectTemplate: return new CProjectWizardSelectTemplate(wizard);
    default: return new CProjectWizardFinished(wizard);
    }
}
