#pragma once
// Every answer of one run of the new-project wizard, as the pages hold them: the remembered ones,
// named by their profile keys (section "Preferences", keys "LastProjWiz_..."), and those that are
// never remembered (key, prefix, languages, template, return code, target value and kind).
#include "screens/vyx_language_map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CProjectTemplateData;

// The page groups whose answers the driver restores and saves together.
enum class EWizardAnswerGroup {
    GeneralInfo,
    InterfaceType,
    Theme,
    UpdateServer,
    Upload,
    VersionId,
    UpdateMethod,
    Patch,
};

class CProjectWizardAnswers {
public:
    // Every remembered answer at its default (the theme empty: its default is the open
    // project's theme, which the driver supplies).
    CProjectWizardAnswers();

    // general information
    std::string m_strCompany;
    std::string m_strProductName;
    std::string m_strEncKey; // not remembered
    // interface type and theme
    int32_t m_nInterfaceType = 0;
    int32_t m_bSilentUntilUpdateAvailable = 0;
    std::string m_strTheme;
    // update server
    int32_t m_nServerType = 0;
    std::string m_strLocalServerFolder;
    std::string m_strWebServerURL;
    int32_t m_nWebServerTimeout = 0;
    int32_t m_nWebServerPort = 0;
    int32_t m_bWebServerUseAuth = 0;
    std::string m_strWebServerUserName;
    std::string m_strWebServerPassword;
    std::string m_strFTPServerAddress;
    int32_t m_nFTPServerTimeout = 0;
    int32_t m_nFTPServerPort = 0;
    int32_t m_bFTPServerUsePassiveMode = 0;
    std::string m_strFTPServerUserName;
    std::string m_strFTPServerPassword;
    std::string m_strServerFilesPrefix; // not remembered
    // upload
    int32_t m_nUploadMethod = 0;
    std::string m_strUploadFolder;
    std::string m_strFTPUploadAddress;
    int32_t m_nFTPUploadTimeout = 0;
    int32_t m_nFTPUploadPort = 0;
    int32_t m_bFTPUploadUsePassiveMode = 0;
    std::string m_strFTPUploadUserName;
    std::string m_strFTPUploadPassword;
    // version identification
    int32_t m_nVersionIdMethod = 0;
    int32_t m_nRegMainKey = 0;
    std::string m_strRegSubKey;
    std::string m_strRegValueName;
    int32_t m_nRegValueType = 0;
    std::string m_strFilePath;
    int32_t m_nFileValueType = 0;
    std::string m_strINIFilePath;
    std::string m_strINISection;
    std::string m_strINIValueName;
    int32_t m_nINIValueType = 0;
    std::string m_strTargetValue; // remembered per kind by the target page itself
    int32_t m_nTargetKind = -1;   // -1 until a value page primes the target page
    // update method and installer/patch
    int32_t m_nUpdateMethod = 0;
    int32_t m_nPatchDownloadMethod = 0;
    std::string m_strLocalPatchFilePath;
    std::string m_strWebPatchURL;
    int32_t m_nWebPatchTimeout = 0;
    int32_t m_nWebPatchPort = 0;
    int32_t m_bWebPatchUseAuth = 0;
    std::string m_strWebPatchUserName;
    std::string m_strWebPatchPassword;
    std::string m_strFTPPatchAddress;
    int32_t m_nFTPPatchTimeout = 0;
    int32_t m_nFTPPatchPort = 0;
    int32_t m_bFTPPatchUsePassiveMode = 0;
    std::string m_strFTPPatchUserName;
    std::string m_strFTPPatchPassword;
    std::string m_strPatchFullPath;
    std::string m_strPatchCommandLineArgs;
    int32_t m_bPatchWaitForReturn = 0;
    int32_t m_bPatchUseReturnCode = 0;
    int32_t m_nReturnCode = 0; // not remembered: 0 in every run
    // not remembered: the languages page's own copies, and the template page's choice
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aLanguages;
    const CProjectTemplateData* m_pSelectedTemplate = nullptr;
};

// One remembered answer: its key, group, where it lives in the record and its default. Exactly
// one of text and number is set; passwords are texts stored enciphered.
struct SWizardAnswerKey {
    const char* key;
    EWizardAnswerGroup group;
    std::string CProjectWizardAnswers::* text;
    int32_t CProjectWizardAnswers::* number;
    const char* defaultText;
    int32_t defaultNumber;
    bool password;
};

// Every remembered answer, in the order of the pages.
const std::vector<SWizardAnswerKey>& WizardAnswerKeys();
