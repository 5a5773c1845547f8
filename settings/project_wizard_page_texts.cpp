/*
 * Supplies the texts of the wizard's pages, from fixed tables and from choices made on earlier
 * pages. Titles and help keys share one table keyed by page identity, but HelpKey first handles
 * the three pages that serve two protocols, whose key follows the sheet. The remaining methods
 * work from the number passed in alone. Nothing is kept between calls except the constant tables,
 * so the calls need no order. An unknown page or server type gives empty text, while the FTP
 * upload texts fall back to FTP.
 */
#include "settings/project_wizard_page_texts.h"

#include "settings/project_wizard_pages.h"

#include <map>

namespace {

// Both pointers refer to string literals, which live for the whole run, so nothing here is copied
// or freed.
struct SPageText {
    const char* title;
    const char* helpKey;
};

// Title and HelpKey both read this table, so one entry gives a page both texts.
const std::map<int, SPageText>& PageTexts()
{
    // Built on the first call and kept. Callers compare iterators from separate calls, which is
    // valid only because each call returns this same map.
    static const std::map<int, SPageText> kTexts = {
        {kPageGeneralInfo, {"General Information", "PROJ_WIZ_GENERAL_INFORMATION"}},
        {kPageInterfaceType, {"Interface Type", "PROJ_WIZ_INTERFACE_TYPE"}},
        {kPageTheme, {"Theme", "PROJ_WIZ_THEME"}},
        {kPageLanguages, {"Multilingual Settings", "PROJ_WIZ_MULTILINGUAL_SETTINGS"}},
        {kPageDownloadMethod, {"Download Method", "PROJ_WIZ_DOWNLOAD_METHOD"}},
        {kPageLocalServer,
         {"Ravolin Server Download Settings", "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_LAN"}},
        {kPageWebServer,
         {"Ravolin Server Download Settings", "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_HTTP"}},
        {kPageFTPServer,
         {"Ravolin Server Download Settings", "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_FTP"}},
        {kPageServerFilesPrefix, {"Server Files Prefix", "PROJ_WIZ_SERVER_FILES_PREFIX"}},
        {kPageUploadMethod, {"Upload Method", "PROJ_WIZ_UPLOAD_METHOD"}},
        {kPageUploadFTP, {"Ravolin Server Upload Settings", "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_FTP"}},
        {kPageUploadFileCopy,
         {"Ravolin Server Upload Settings", "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_FILE_COPY"}},
        {kPageVersionIdMethod, {"Version Identification", "PROJ_WIZ_VERSION_IDENTIFICATION"}},
        {kPageRegistryValue, {"Registry Value", "PROJ_WIZ_REGISTRY_VALUE"}},
        {kPageFileVersion, {"File Information", "PROJ_WIZ_FILE_VERSION"}},
        {kPageINIFileValue, {"INI File Value", "PROJ_WIZ_INI_FILE_VALUE"}},
        {kPageTargetVersion, {"Target Version", "PROJ_WIZ_TARGET_VERSION"}},
        {kPageUpdateMethod, {"Update Method", "PROJ_WIZ_UPDATE_METHOD"}},
        {kPagePatchLocation, {"Installer/Patch Download Method", "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_METHOD"}},
        {kPageLocalPatch,
         {"Installer/Patch Download Settings", "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_LAN"}},
        {kPageWebPatch,
         {"Installer/Patch Download Settings", "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_HTTP"}},
        {kPageFTPPatch,
         {"Installer/Patch Download Settings", "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_FTP"}},
        {kPagePatchSettings, {"Installer/Patch File Settings", "PROJ_WIZ_INSTALLER_PATCH_FILE_SETTINGS"}},
        {kPageSelectTemplate, {"Custom Update Method", "PROJ_WIZ_CUSTOM_UPDATE_METHOD"}},
        {kPageFinished, {"Ready to Create New Project", "PROJ_WIZ_READY_TO_CREATE_NEW_PROJECT"}},
    };
    return kTexts;
}

} // namespace

std::string CProjectWizardPageTexts::Title(int page)
{
    // A lookup with at() would throw for an unknown page; find lets it end as empty text.
    auto it = PageTexts().find(page);
    return it == PageTexts().end() ? std::string() : it->second.title;
}

std::string CProjectWizardPageTexts::HelpKey(int page, const CProjectWizardSheet& sheet)
{
    // These three pages also have table entries, holding the HTTP or FTP key, so the tests must
    // come before the lookup. Server type 1 on the web server page returns the HTTPS key here,
    // while type 0 falls through to the table's HTTP key.
    if (page == kPageWebServer && sheet.m_nServerType == 1)
        return "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_HTTPS";
    if (page == kPageUploadFTP && sheet.m_nUploadMethod == 2)
        return "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_SFTP";
    if (page == kPageWebPatch && sheet.m_nPatchDownloadMethod == 1)
        return "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_HTTPS";
    auto it = PageTexts().find(page);
    return it == PageTexts().end() ? std::string() : it->second.helpKey;
}

std::string CProjectWizardPageTexts::UploadQuestion(int32_t serverType)
{
    // Indexed by server type: 0 HTTP, 1 HTTPS, 2 FTP, 3 network folder.
    static const char* const kFolders[] = {"HTTP folder", "HTTPS folder", "FTP folder", "network folder"};
    // Guards the index into kFolders; its upper bound must change together with the array.
    if (serverType < 0 || serverType > 3)
        return {};
    return std::string("How do you want to upload your Ravolin Server configuration files to the ") +
           kFolders[serverType] + "?";
}

std::string CProjectWizardPageTexts::WebServerHeading(int32_t serverType)
{
    if (serverType == 0)
        return "Ravolin Server (HTTP)";
    if (serverType == 1)
        return "Ravolin Server (HTTPS)";
    return {};
}

// Takes the patch download method, not the server type, though 0 and 1 mean HTTP and HTTPS in
// both.
std::string CProjectWizardPageTexts::WebPatchHeading(int32_t patchMethod)
{
    if (patchMethod == 0)
        return "Single Installer/Patch File (HTTP)";
    if (patchMethod == 1)
        return "Single Installer/Patch File (HTTPS)";
    return {};
}

std::string CProjectWizardPageTexts::UploadFTPHeading(int32_t uploadMethod)
{
    // Only 2 is tested, so any other number reads as FTP instead of giving empty text as the web
    // headings do.
    return uploadMethod == 2 ? "Upload Settings (SFTP)" : "Upload Settings (FTP)";
}

std::string CProjectWizardPageTexts::UploadFTPIntro(int32_t uploadMethod)
{
    // The parentheses are needed because + binds tighter than == and ?:.
    return std::string("You have chosen to upload the configuration files using ") +
           (uploadMethod == 2 ? "SFTP" : "FTP") +
           ". Please specify the FTP address (including folder path) where the configuration files should be "
           "uploaded.";
}

// Kinds 0 and 1 share a button text, as do 2 and 3; only the tooltip tells them apart.
SWizardGetButton CProjectWizardPageTexts::GetButton(int32_t targetKind)
{
    switch (targetKind) {
    case 0:
        return {true, "Get File Version", "Get the file version of a file"};
    case 1:
        return {true, "Get File Version", "Get the product version of a file"};
    case 2:
        return {true, "Get File Date", "Get the creation date of a file"};
    case 3:
        return {true, "Get File Date", "Get the last modified date of a file"};
    case 4:
        return {true, "Get File CRC", "Get the CRC value of a file"};
    // A default SWizardGetButton has shown false and empty texts, which hides the button for -1.
    default:
        return {};
    }
}
