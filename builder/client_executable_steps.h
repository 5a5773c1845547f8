#pragma once
// The build steps that finish the client executable after the client runtime has been copied to
// the output folder, in the order the main sequence runs them: the permissions manifest, the
// version resource and icon, compression, code signing. Each works on the executable in place, so
// the signature covers the stamped, compressed file. Each returns 0 to let the build go on or the
// code of the error that stops it, after logging that error through the build log.
//
// External programs run from argument vectors, never through a shell: no text of the project can
// change which program runs or split into further commands.
#include "builder/version_stamp_block.h"
#include "foundation/secret_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CCodeSigningData;
class IBuildLog;
class CRVResourceStampData;

class CClientExecutableSteps {
public:
    enum : int32_t {
        kStampFailed = 4100,
        kUpxNotFound = 4200,
        kUpxFailed = 4201,
        kSignToolMissing = 4300,
        kSignCertificateMissing = 4301,
        kSignKeyMissing = 4302,
        kSignOutputMissing = 4303,
        kSignFailed = 4304,
        kWarningManifestFailed = 7260,
        kWarningStampFailed = 7401,
        kWarningStampValueCut = 7402,
    };
    // The manifest files of the data folder by privilege level 0, 1 and 2.
    static constexpr const char* kManifestFiles[3] = {
        "invokermanifest.bin", "highestavailablemanifest.bin", "requireadminmanifest.bin"};
    static constexpr const char* kUpxFile = "upx.exe";
    static constexpr uint16_t kIconResourceId = 115;
    // The environment variable that holds the password of a protected certificate or key file
    // when no password was given with SetSigningPassword. Never stored, never logged.
    static constexpr const char* kPasswordVariable = "RAVOLIN_SIGN_PASSWORD";

    // suppressStampErrors: the preference "SupressResourceStampError", which turns every stamping
    // failure into a warning. The log must outlive the steps.
    CClientExecutableSteps(IBuildLog& log, bool suppressStampErrors);

    // Writes the data folder's manifest for the privilege level into the executable; warning 7260
    // when the level is unknown or the manifest cannot be written. Always 0.
    int32_t WriteManifest(int32_t privilegeLevel, const std::string& executable,
                          const std::string& dataFolder);
    // Stamps the version resource from the record (or only its PrivateBuild when stamping is off)
    // and, when asked, the record's icon as icon 115. 0 or kStampFailed.
    int32_t StampResources(const std::string& executable, const CRVResourceStampData& record);
    // Runs the compressor at upxPath on the executable ("--best" and the path). 0, kUpxNotFound or
    // kUpxFailed.
    int32_t CompressWithUpx(const std::string& executable, const std::string& upxPath);
    // Signs the executable with osslsigncode at the record's tool path, into a temporary file
    // beside it that then replaces it. 0 when signing is off or succeeded, else 4300 to 4304.
    int32_t CodeSignClient(const std::string& executable, const CCodeSigningData& record);

    // The password a person typed for a protected certificate or key file; used for one build,
    // in place of kPasswordVariable, and wiped with the steps.
    void SetSigningPassword(std::string_view password) { m_SigningPassword.Assign(password); }

    // The compressor: the data folder's "upx.exe" when there is one, else "upx" found in PATH,
    // else the data folder's path (which CompressWithUpx reports as missing).
    static std::string FindUpx(const std::string& dataFolder);
    // The signing tool's arguments for tool 0 (a PKCS#12 file) or tool 1 (SPC and PVK files):
    // "sign", the certificate (and key), "-readpass" with passwordFile when not empty,
    // description, description address, time-stamp address, the record's extra arguments split
    // by the Windows quoting rules, then the executable to read and the file to write. Empty for
    // any other tool.
    static std::vector<std::string> BuildSigningArguments(const CCodeSigningData& record,
                                                          const std::string& input,
                                                          const std::string& output,
                                                          const std::string& passwordFile);

private:
    // Logs a stamping failure as warning 7401 (returns 0) or error 4100 (returns kStampFailed).
    int32_t ReportStampFailure(int code, const std::string& error);
    // The stamped values; a text too long for its field or a version part beyond 16 bits is cut
    // with warning 7402.
    void FillVersionBlock(const CRVResourceStampData& record, VersionStampBlock& block);
    void SetStampText(char (&field)[VersionStampBlock::kTextSize], const char* name,
                      const std::string& text);
    uint32_t ReadVersionPart(const std::string& part);
    int32_t CheckSigningFiles(const std::string& executable, const CCodeSigningData& record);
    int32_t RunSigningTool(const std::string& executable, const CCodeSigningData& record);
    CSecretText GetSigningPassword() const;

    IBuildLog& m_log;
    bool m_bSuppressStampErrors;
    CSecretText m_SigningPassword;
};
