#pragma once
// The 25 pages of the new-project wizard, by the identity that names them in the page history,
// in the order the driver adds them (which "next in order" follows).
#include <array>

enum EWizardPage : int {
    kPageGeneralInfo = 1416,
    kPageInterfaceType = 1491,
    kPageTheme = 1419,
    kPageLanguages = 1420,
    kPageDownloadMethod = 1453,
    kPageLocalServer = 1454,
    kPageWebServer = 1457,
    kPageFTPServer = 1458,
    kPageServerFilesPrefix = 1480,
    kPageUploadMethod = 1481,
    kPageUploadFTP = 1482,
    kPageUploadFileCopy = 1483,
    kPageVersionIdMethod = 1459,
    kPageRegistryValue = 1461,
    kPageFileVersion = 1462,
    kPageINIFileValue = 1460,
    kPageTargetVersion = 1478,
    kPageUpdateMethod = 1463,
    kPagePatchLocation = 1464,
    kPageLocalPatch = 1465,
    kPageWebPatch = 1466,
    kPageFTPPatch = 1467,
    kPagePatchSettings = 1468,
    kPageSelectTemplate = 1469,
    kPageFinished = 1479,
};

inline constexpr std::array<int, 25> kWizardPageOrder = {
    kPageGeneralInfo,       kPageInterfaceType,  kPageTheme,          kPageLanguages,
    kPageDownloadMethod,    kPageLocalServer,    kPageWebServer,      kPageFTPServer,
    kPageServerFilesPrefix, kPageUploadMethod,   kPageUploadFTP,      kPageUploadFileCopy,
    kPageVersionIdMethod,   kPageRegistryValue,  kPageFileVersion,    kPageINIFileValue,
    kPageTargetVersion,     kPageUpdateMethod,   kPagePatchLocation,  kPageLocalPatch,
    kPageWebPatch,          kPageFTPPatch,       kPagePatchSettings,  kPageSelectTemplate,
    kPageFinished,
};
