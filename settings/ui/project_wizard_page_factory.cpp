/*
 * Maps a page identity to a function that constructs the matching page class, and uses that map to
 * make the wizard's page windows. Create looks the identity up in the registry held by Pages and
 * calls the maker it finds. An identity with no entry gets the Finished page, so the lookup has no
 * failure result. The registry is filled once, on the first request, and is only read afterwards.
 */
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

namespace {

// Gives each page class a plain function with the signature Maker expects, since a constructor's
// address cannot be taken. Page needs a constructor that accepts the wizard alone, and its full
// definition must be included above.
template <class Page>
CProjectWizardPage* MakePage(CProjectWizardDlg* wizard)
{
    return new Page(wizard);
}

} // namespace

// Builds the registry inside the initializer of a function-local static, so the lambda runs on the
// first call and later calls return the same object. Pointers that Find gives into it therefore
// stay usable after the call.
const CProjectWizardPageFactory::Makers& CProjectWizardPageFactory::Pages()
{
    static const Makers makers = [] {
        Makers pages;
        // The identity here should be the one that the class's constructor passes to
        // CProjectWizardPage: CProjectWizardSessionVariables, for example, passes
        // kPageGeneralInfo, though the two names differ.
        pages.Register(kPageGeneralInfo, &MakePage<CProjectWizardSessionVariables>);
        pages.Register(kPageInterfaceType, &MakePage<CProjectWizardInterfaceType>);
        pages.Register(kPageTheme, &MakePage<CProjectWizardThemePage>);
        pages.Register(kPageLanguages, &MakePage<CProjectWizardLanguages>);
        pages.Register(kPageDownloadMethod, &MakePage<CProjectWizardUpdateServerType>);
        pages.Register(kPageLocalServer, &MakePage<CProjectWizardLocalServerSettings>);
        pages.Register(kPageWebServer, &MakePage<CProjectWizardWebServerSettings>);
        pages.Register(kPageFTPServer, &MakePage<CProjectWizardFTPServerSettings>);
        pages.Register(kPageServerFilesPrefix, &MakePage<CProjectWizardServerFilesPrefix>);
        pages.Register(kPageUploadMethod, &MakePage<CProjectWizardUploadMethod>);
        pages.Register(kPageUploadFTP, &MakePage<CProjectWizardUploadFTP>);
        pages.Register(kPageUploadFileCopy, &MakePage<CProjectWizardUploadFileCopy>);
        pages.Register(kPageVersionIdMethod, &MakePage<CProjectWizardVersionIdMethod>);
        pages.Register(kPageRegistryValue, &MakePage<CProjectWizardRegistryValue>);
        pages.Register(kPageFileVersion, &MakePage<CProjectWizardFileVersion>);
        pages.Register(kPageINIFileValue, &MakePage<CProjectWizardINIFileValue>);
        pages.Register(kPageTargetVersion, &MakePage<CProjectWizardTargetVersion>);
        pages.Register(kPageUpdateMethod, &MakePage<CProjectWizardUpdateMethod>);
        pages.Register(kPagePatchLocation, &MakePage<CProjectWizardPatchLocation>);
        pages.Register(kPageLocalPatch, &MakePage<CProjectWizardLocalPatch>);
        pages.Register(kPageWebPatch, &MakePage<CProjectWizardWebPatch>);
        pages.Register(kPageFTPPatch, &MakePage<CProjectWizardFTPPatch>);
        pages.Register(kPagePatchSettings, &MakePage<CProjectWizardPatchSettings>);
        pages.Register(kPageSelectTemplate, &MakePage<CProjectWizardSelectTemplate>);
        return pages;
    }();
    return makers;
}

// The caller gets a raw pointer; the page is a child window of the wizard, and wxWidgets destroys
// children with their parent.
CProjectWizardPage* CProjectWizardPageFactory::Create(CProjectWizardDlg* wizard, int page)
{
    if (const Maker* maker = Pages().Find(page))
        return (*maker)(wizard);
    // A new identity that is not registered in Pages also ends here, and shows the Finished page
    // without any error.
    return new CProjectWizardFinished(wizard);
}
