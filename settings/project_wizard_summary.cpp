/*
 * Builds the text of the wizard's last page as a series of lines appended to one string.
 * BuildSummary empties that string and then calls one method per topic, so the order of its calls
 * is the order of the text. Each topic method picks its branch by a number in the sheet and takes
 * the details from the answers, so answers belonging to roads not chosen stay out. AddWebLines and
 * AddFTPLines are shared by the download, upload and patch topics, and all text passes through
 * AddLine or AddNumberLine, which end the line.
 */
#include "settings/project_wizard_summary.h"

#include "settings/registry_main_key_names.h"

namespace {

// Flags are stored as int32_t, and any nonzero value counts as true.
std::string FlagText(int32_t value) { return value ? "true" : "false"; }

} // namespace

void CProjectWizardSummary::AddLine(const std::string& format, std::initializer_list<std::string> values)
{
    // Walks the values in step with the markers, so they must be listed in the order the format
    // names them.
    auto value = values.begin();
    std::string line;
    for (size_t i = 0; i < format.size(); ++i) {
        // Once the values run out, a further "%s" is copied as it stands. At the last character
        // compare sees just that one character, so a lone "%" at the end is copied too.
        if (format.compare(i, 2, "%s") == 0 && value != values.end()) {
            // The value goes straight to the output and is not scanned again, so a "%s" typed into
            // an answer cannot use up the next value.
            line += *value++;
            // Steps over the "s"; the loop's own increment steps over the "%".
            ++i;
            continue;
        }
        line += format[i];
    }
    m_strSummary += line + "\r\n";
}

void CProjectWizardSummary::AddNumberLine(const std::string& format, int32_t number)
{
    std::string line = format;
    size_t at = line.find("%d");
    // Replaces the first "%d" only: "\tPort: %d" with 21 becomes "\tPort: 21". A format without
    // the marker is added unchanged.
    if (at != std::string::npos)
        line.replace(at, 2, std::to_string(number));
    m_strSummary += line + "\r\n";
}

void CProjectWizardSummary::BuildSummary(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers)
{
    // Without this, building again after Back and Next would append a second summary to the first.
    m_strSummary.clear();
    AddLine("Product Name: %s", {sheet.m_strProductName});
    AddLine("\r\nEncryption Key: %s", {sheet.m_strEncKey});
    AddInterface(sheet);
    AddLine("\r\nProject Theme: %s", {sheet.m_strThemeName});
    AddUpdateServer(sheet, answers);
    AddLine("\r\nServer Files Prefix: %s", {answers.m_strServerFilesPrefix});
    AddUpload(sheet, answers);
    AddVersionId(sheet, answers);
    AddUpdateMethod(sheet, answers);
}

void CProjectWizardSummary::AddInterface(const CProjectWizardSheet& sheet)
{
    static const char* const kNames[] = {"\r\nInterface Type: Wizard style", "\r\nInterface Type: Dialog style",
                                         "\r\nInterface Type: Silent"};
    // Guards the index into kNames; an unknown type adds no interface lines.
    if (sheet.m_nInterfaceType < 0 || sheet.m_nInterfaceType > 2)
        return;
    AddLine(kNames[sheet.m_nInterfaceType]);
    // The silent interface (2) has no such choice to report, so the line is left out.
    if (sheet.m_nInterfaceType != 2)
        AddLine("\r\n\tSilent until update is available: %s", {FlagText(sheet.m_bSilentUntilUpdateAvailable)});
}

void CProjectWizardSummary::AddWebLines(const std::string& url, int32_t timeout, int32_t port, int32_t useAuth,
                                         const std::string& user, const std::string& password)
{
    AddLine("\r\n\tURL: %s", {url});
    AddNumberLine("\tTimeout: %d seconds", timeout);
    AddNumberLine("\tPort: %d", port);
    AddLine("\tUse basic authentication: %s", {FlagText(useAuth)});
    // The user name and password matter only with basic authentication, so leftovers from an
    // earlier choice are not listed.
    if (!useAuth)
        return;
    AddLine("\tUsername: %s", {user});
    AddLine("\tPassword: %s", {password});
}

void CProjectWizardSummary::AddFTPLines(const std::string& address, int32_t timeout, int32_t port,
                                         const std::string& user, const std::string& password, int32_t passive)
{
    AddLine("\r\n\tAddress: %s", {address});
    AddNumberLine("\tTimeout: %d seconds", timeout);
    AddNumberLine("\tPort: %d", port);
    AddLine("\tUsername: %s", {user});
    AddLine("\tPassword: %s", {password});
    AddLine("\tUse passive mode: %s", {FlagText(passive)});
}

void CProjectWizardSummary::AddUpdateServer(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& a)
{
    // HTTP and HTTPS share one page and one set of answers, so they differ only in the method's
    // name. An unknown type adds nothing.
    switch (sheet.m_nServerType) {
    case 0:
    case 1:
        AddLine("\r\nRavolin Server Download Method: %s", {sheet.m_nServerType == 0 ? "HTTP" : "HTTPS"});
        AddWebLines(a.m_strWebServerURL, a.m_nWebServerTimeout, a.m_nWebServerPort, a.m_bWebServerUseAuth,
                    a.m_strWebServerUserName, a.m_strWebServerPassword);
        break;
    case 2:
        AddLine("\r\nRavolin Server Download Method: FTP");
        AddFTPLines(a.m_strFTPServerAddress, a.m_nFTPServerTimeout, a.m_nFTPServerPort, a.m_strFTPServerUserName,
                    a.m_strFTPServerPassword, a.m_bFTPServerUsePassiveMode);
        break;
    case 3:
        AddLine("\r\nRavolin Server Download Method: LAN");
        AddLine("\r\n\tFolder: %s", {a.m_strLocalServerFolder});
        break;
    default:
        break;
    }
}

void CProjectWizardSummary::AddUpload(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& a)
{
    // These numbers are not the server types: here 1 is FTP, 2 is SFTP and 3 is file copy.
    switch (sheet.m_nUploadMethod) {
    case 0:
        AddLine("\r\nRavolin Server Upload Method: Manual (configure later)");
        break;
    case 1:
    case 2:
        AddLine("\r\nRavolin Server Upload Method: %s", {sheet.m_nUploadMethod == 1 ? "FTP" : "SFTP"});
        // The password's place is taken by a marker that tells whether one was entered, without
        // showing it.
        AddFTPLines(a.m_strFTPUploadAddress, a.m_nFTPUploadTimeout, a.m_nFTPUploadPort, a.m_strFTPUploadUserName,
                    a.m_strFTPUploadPassword.empty() ? kNoPassword : kHiddenPassword,
                    a.m_bFTPUploadUsePassiveMode);
        break;
    case 3:
        AddLine("\r\nRavolin Server Upload Method: File Copy");
        AddLine("\r\n\tFolder: %s", {a.m_strUploadFolder});
        break;
    default:
        break;
    }
}

void CProjectWizardSummary::AddValueType(int32_t type)
{
    static const char* const kTypes[] = {"\tValue type: Version", "\tValue type: ISO Date", "\tValue type: CRC Value"};
    // Both the registry and the INI branch use this; a type outside 0 to 2 leaves the line out.
    if (type >= 0 && type <= 2)
        AddLine(kTypes[type]);
}

void CProjectWizardSummary::AddVersionId(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& a)
{
    static const char* const kInformation[] = {"\tInformation: File Version", "\tInformation: Product Version",
                                               "\tInformation: Creation Date (ISO)",
                                               "\tInformation: Modified Date (ISO)", "\tInformation: CRC Value"};
    // Cases that break go on to the target value line below the switch; those that return skip it.
    switch (sheet.m_nVersionIdMethod) {
    case 0:
        AddLine("\r\nVersion Identification Method: Registry Key");
        // A registry key is written with backslashes throughout, as the sub key is.
        AddLine("\r\n\tKey: %s\\%s", {CRegistryMainKeyNames::GetMainKeyName(a.m_nRegMainKey), a.m_strRegSubKey});
        AddLine("\tValue name: %s", {a.m_strRegValueName});
        AddValueType(a.m_nRegValueType);
        break;
    case 1:
        AddLine("\r\nVersion Identification Method: File Information");
        AddLine("\r\n\tFile: %s", {a.m_strFilePath});
        // Guards the index into kInformation, so an unset kind such as -1 adds no line while the
        // target value still follows.
        if (a.m_nFileValueType >= 0 && a.m_nFileValueType <= 4)
            AddLine(kInformation[a.m_nFileValueType]);
        break;
    case 2:
        AddLine("\r\nVersion Identification Method: INI File");
        AddLine("\r\n\tFile: %s", {a.m_strINIFilePath});
        AddLine("\tSection: %s", {a.m_strINISection});
        AddLine("\tValue name: %s", {a.m_strINIValueName});
        AddValueType(a.m_nINIValueType);
        break;
    case 3:
        AddLine("\r\nVersion Identification Method: Other (skipped step)");
        // A skipped identification has no target value, so this must return and not break.
        return;
    default:
        return;
    }
    AddLine("\r\n\tTarget value: %s", {a.m_strTargetValue});
}

void CProjectWizardSummary::AddUpdateMethod(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& a)
{
    if (sheet.m_nUpdateMethod == 1) {
        AddLine("\r\nUpdate Method: Custom (from template)");
        AddLine("\r\n\tTemplate: %s", {sheet.m_strCustomTemplateName});
        // Returns early because a template project has no download method or patch file settings
        // to list.
        return;
    }
    if (sheet.m_nUpdateMethod != 0)
        return;
    AddLine("\r\nUpdate Method: Single-file Installer/Patch");
    switch (sheet.m_nPatchDownloadMethod) {
    case 0:
    case 1:
        AddLine("\r\nInstaller/Patch Download Method: %s", {sheet.m_nPatchDownloadMethod == 0 ? "HTTP" : "HTTPS"});
        AddWebLines(a.m_strWebPatchURL, a.m_nWebPatchTimeout, a.m_nWebPatchPort, a.m_bWebPatchUseAuth,
                    a.m_strWebPatchUserName, a.m_strWebPatchPassword);
        break;
    case 2:
        AddLine("\r\nInstaller/Patch Download Method: FTP");
        AddFTPLines(a.m_strFTPPatchAddress, a.m_nFTPPatchTimeout, a.m_nFTPPatchPort, a.m_strFTPPatchUserName,
                    a.m_strFTPPatchPassword, a.m_bFTPPatchUsePassiveMode);
        break;
    case 3:
        AddLine("\r\nInstaller/Patch Download Method: LAN");
        AddLine("\r\n\tFile path: %s", {a.m_strLocalPatchFilePath});
        break;
    default:
        break;
    }
    // Stands after the switch because these settings apply to every download method of the
    // single-file update.
    AddPatchSettings(a);
}

void CProjectWizardSummary::AddPatchSettings(const CProjectWizardAnswers& a)
{
    AddLine("\r\nInstaller/Patch File Settings");
    AddLine("\r\n\tDownload installer/patch file to: %s", {a.m_strPatchFullPath});
    AddLine("\tCommand line arguments: %s", {a.m_strPatchCommandLineArgs});
    // Each choice depends on the one before: a return code is used only when the update waits, and
    // its number is listed only when it is used. With waiting off, the summary ends at that line
    // even if a return code was entered.
    if (!a.m_bPatchWaitForReturn) {
        AddLine("\tWait for return: false");
        return;
    }
    AddLine("\tWait for return: true");
    if (!a.m_bPatchUseReturnCode) {
        AddLine("\tUse return code: false");
        return;
    }
    AddLine("\tUse return code: true");
    AddNumberLine("\tReturn code: %d", a.m_nReturnCode);
}
