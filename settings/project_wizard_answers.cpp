/*
 * Ties each remembered answer to its profile key, its page group, its field in the answers record
 * and its default. WizardAnswerKeys builds this table on its first call and hands out the same one
 * afterwards. The record's constructor walks the table to set its defaults, so adding a remembered
 * answer takes a field in the class and a row here. Fields without a row keep the initializers
 * given in the header.
 */
#include "settings/project_wizard_answers.h"

namespace {

using A = CProjectWizardAnswers;
using G = EWizardAnswerGroup;

// Placeholder places of the defaults: a host and a network server that exist nowhere.
#define RV_WEB_HOST "updates.example.com"
// A macro rather than a constant, because the rows below rely on the compiler joining adjacent
// literals into one text: host and path become a single default.
#define RV_FTP_HOST "ftp.example.com"
#define RV_UNC_SERVER "\\\\server"

// Makes a row for a string field. The number pointer stays null, which is how readers of the table
// tell the two sorts of row apart. Key and default are kept as bare pointers, so pass literals or
// other text that lives as long as the table.
SWizardAnswerKey Text(const char* key, G group, std::string A::* member, const char* value)
{
    // Filled by position: the values must follow the field order of SWizardAnswerKey, and a field
    // inserted there shifts them in all three helpers.
    return {key, group, member, nullptr, value, 0, false};
}

// Differs from Text in the last flag alone. The constructor ignores that flag and sets the default
// as plain text; enciphering concerns the stored form.
SWizardAnswerKey Password(const char* key, G group, std::string A::* member, const char* value)
{
    return {key, group, member, nullptr, value, 0, true};
}

// Makes a row for an int32_t field, which includes the yes/no answers kept as 0 or 1. The default
// text is an empty literal, not null, so it can still be read as a string.
SWizardAnswerKey Number(const char* key, G group, int32_t A::* member, int32_t value)
{
    return {key, group, nullptr, member, "", value, false};
}

// Renaming a key here drops what users have stored under the old name. The navigator's check
// tables repeat many of these keys to name the box at fault, so both places must change together.
std::vector<SWizardAnswerKey> MakeKeys()
{
    // Texts such as %ProductName% and %SourceFolder% are stored as they stand; nothing here
    // expands them. Some defaults are starting values that the navigator replaces when a page
    // opens: the web server port of 80, for example, becomes 443 for server type 1.
    return {
        Text("LastProjWiz_Company", G::GeneralInfo, &A::m_strCompany, "Your Company"),
        Text("LastProjWiz_ProductName", G::GeneralInfo, &A::m_strProductName, "Your Product"),
        Number("LastProjWiz_InterfaceType", G::InterfaceType, &A::m_nInterfaceType, 0),
        Number("LastProjWiz_SilentUntilUpdateAvailable", G::InterfaceType,
               &A::m_bSilentUntilUpdateAvailable, 0),
        Text("LastProjWiz_Theme", G::Theme, &A::m_strTheme, ""),
        Number("LastProjWiz_ServerType", G::UpdateServer, &A::m_nServerType, 0),
        Text("LastProjWiz_LocalServer_Folder", G::UpdateServer, &A::m_strLocalServerFolder,
             RV_UNC_SERVER "\\Ravolin\\"),
        Text("LastProjWiz_WebServer_URL", G::UpdateServer, &A::m_strWebServerURL, RV_WEB_HOST "/ravolin/"),
        Number("LastProjWiz_WebServer_Timeout", G::UpdateServer, &A::m_nWebServerTimeout, 30),
        Number("LastProjWiz_WebServer_Port", G::UpdateServer, &A::m_nWebServerPort, 80),
        Number("LastProjWiz_WebServer_UseAuth", G::UpdateServer, &A::m_bWebServerUseAuth, 0),
        Text("LastProjWiz_WebServer_UserName", G::UpdateServer, &A::m_strWebServerUserName, ""),
        Password("LastProjWiz_WebServer_Password", G::UpdateServer, &A::m_strWebServerPassword, ""),
        Text("LastProjWiz_FTPServer_Address", G::UpdateServer, &A::m_strFTPServerAddress,
             RV_FTP_HOST "/ravolin/"),
        Number("LastProjWiz_FTPServer_Timeout", G::UpdateServer, &A::m_nFTPServerTimeout, 30),
        Number("LastProjWiz_FTPServer_Port", G::UpdateServer, &A::m_nFTPServerPort, 21),
        Number("LastProjWiz_FTPServer_UsePassiveMode", G::UpdateServer, &A::m_bFTPServerUsePassiveMode, 1),
        Text("LastProjWiz_FTPServer_UserName", G::UpdateServer, &A::m_strFTPServerUserName, "anonymous"),
        Password("LastProjWiz_FTPServer_Password", G::UpdateServer, &A::m_strFTPServerPassword, "pluto@"),
        Number("LastProjWiz_UploadMethod", G::Upload, &A::m_nUploadMethod, 0),
        Text("LastProjWiz_Upload_Folder", G::Upload, &A::m_strUploadFolder, RV_UNC_SERVER "\\Ravolin\\"),
        Text("LastProjWiz_FTPUpload_Address", G::Upload, &A::m_strFTPUploadAddress, RV_FTP_HOST "/ravolin/"),
        Number("LastProjWiz_FTPUpload_Timeout", G::Upload, &A::m_nFTPUploadTimeout, 30),
        Number("LastProjWiz_FTPUpload_Port", G::Upload, &A::m_nFTPUploadPort, 21),
        Number("LastProjWiz_FTPUpload_UsePassiveMode", G::Upload, &A::m_bFTPUploadUsePassiveMode, 1),
        Text("LastProjWiz_FTPUpload_UserName", G::Upload, &A::m_strFTPUploadUserName, ""),
        Password("LastProjWiz_FTPUpload_Password", G::Upload, &A::m_strFTPUploadPassword, ""),
        Number("LastProjWiz_VersionIdMethod", G::VersionId, &A::m_nVersionIdMethod, 0),
        Number("LastProjWiz_VerDetect_ByReg_MainKey", G::VersionId, &A::m_nRegMainKey, 3),
        Text("LastProjWiz_VerDetect_ByReg_SubKey", G::VersionId, &A::m_strRegSubKey,
             "Software\\%ProductName%"),
        Text("LastProjWiz_VerDetect_ByReg_ValueName", G::VersionId, &A::m_strRegValueName, "CurrentVersion"),
        Number("LastProjWiz_VerDetect_ByReg_ValueType", G::VersionId, &A::m_nRegValueType, 0),
        Text("LastProjWiz_VerDetect_ByFile_FilePath", G::VersionId, &A::m_strFilePath,
             "%SourceFolder%\\MyProduct.exe"),
        Number("LastProjWiz_VerDetect_ByFile_ValueType", G::VersionId, &A::m_nFileValueType, 0),
        Text("LastProjWiz_VerDetect_ByINI_FilePath", G::VersionId, &A::m_strINIFilePath,
             "%SourceFolder%\\version.ini"),
        Text("LastProjWiz_VerDetect_ByINI_Section", G::VersionId, &A::m_strINISection, "VersionInfo"),
        Text("LastProjWiz_VerDetect_ByINI_ValueName", G::VersionId, &A::m_strINIValueName, "CurrentVersion"),
        Number("LastProjWiz_VerDetect_ByINI_ValueType", G::VersionId, &A::m_nINIValueType, 0),
        Number("LastProjWiz_UpdateMethod", G::UpdateMethod, &A::m_nUpdateMethod, 0),
        Number("LastProjWiz_Patch_DownloadMethod", G::Patch, &A::m_nPatchDownloadMethod, 0),
        Text("LastProjWiz_LocalPatch_FilePath", G::Patch, &A::m_strLocalPatchFilePath,
             RV_UNC_SERVER "\\Patches\\patch.exe"),
        Text("LastProjWiz_WebPatch_URL", G::Patch, &A::m_strWebPatchURL, RV_WEB_HOST "/patches/patch.exe"),
        Number("LastProjWiz_WebPatch_Timeout", G::Patch, &A::m_nWebPatchTimeout, 30),
        Number("LastProjWiz_WebPatch_Port", G::Patch, &A::m_nWebPatchPort, 80),
        Number("LastProjWiz_WebPatch_UseAuth", G::Patch, &A::m_bWebPatchUseAuth, 0),
        Text("LastProjWiz_WebPatch_UserName", G::Patch, &A::m_strWebPatchUserName, ""),
        Password("LastProjWiz_WebPatch_Password", G::Patch, &A::m_strWebPatchPassword, ""),
        Text("LastProjWiz_FTPPatch_Address", G::Patch, &A::m_strFTPPatchAddress,
             RV_FTP_HOST "/patches/patch.exe"),
        Number("LastProjWiz_FTPPatch_Timeout", G::Patch, &A::m_nFTPPatchTimeout, 30),
        Number("LastProjWiz_FTPPatch_Port", G::Patch, &A::m_nFTPPatchPort, 21),
        Number("LastProjWiz_FTPPatch_UsePassiveMode", G::Patch, &A::m_bFTPPatchUsePassiveMode, 1),
        Text("LastProjWiz_FTPPatch_UserName", G::Patch, &A::m_strFTPPatchUserName, "anonymous"),
        Password("LastProjWiz_FTPPatch_Password", G::Patch, &A::m_strFTPPatchPassword, "pluto@"),
        Text("LastProjWiz_PatchSettings_FullPath", G::Patch, &A::m_strPatchFullPath,
             "%TempFolder%\\Patches\\patch.exe"),
        Text("LastProjWiz_PatchSettings_CommandLineArgs", G::Patch, &A::m_strPatchCommandLineArgs, ""),
        Number("LastProjWiz_PatchSettings_WaitForReturn", G::Patch, &A::m_bPatchWaitForReturn, 0),
        Number("LastProjWiz_PatchSettings_UseReturnCode", G::Patch, &A::m_bPatchUseReturnCode, 0),
    };
}

} // namespace

const std::vector<SWizardAnswerKey>& WizardAnswerKeys()
{
    // A local static is built on first use, so a record constructed during static initialization
    // elsewhere still finds a full table, and the language guarantees one initialization even with
    // several threads. Callers may keep the reference, since the vector is const and lives until
    // the program ends.
    static const std::vector<SWizardAnswerKey> keys = MakeKeys();
    return keys;
}

// The initializers in the header run first and the table then overwrites the remembered fields:
// m_nWebServerTimeout starts at 0 and ends at 30, while m_nTargetKind has no row and stays -1.
CProjectWizardAnswers::CProjectWizardAnswers()
{
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        // Relies on one of the two member pointers being set. A row with neither would take the
        // else branch and write through a null member pointer.
        if (entry.text)
            this->*entry.text = entry.defaultText;
        else
            this->*entry.number = entry.defaultNumber;
    }
}
