#pragma once
// Whether a build of the windows has to ask for the password of the code-signing files before it
// starts: signing is on, no password is set in RAVOLIN_SIGN_PASSWORD, and the certificate file
// (a PKCS#12 file, tool 0) or the private key file (tool 1) cannot be opened without one. A file
// that is missing or not of its kind needs none here: the build reports it by itself.
#include <string>

class CCodeSigningData;
class CDesignDoc;
class CRVBuildData;

class CSigningFileCheck {
public:
    // With the build settings' paths expanded by the document's build constants.
    static bool IsPasswordNeeded(const CDesignDoc& doc, const CRVBuildData& buildData);
    // The record's paths as they are (stored or native form).
    static bool IsProtected(const CCodeSigningData& record);
    // A PKCS#12 file that neither an empty nor a missing password opens.
    static bool IsProtectedPkcs12(const std::string& path);
    // An encrypted private key: PEM (any kind), DER PKCS#8 or PVK.
    static bool IsProtectedKey(const std::string& path);
};
