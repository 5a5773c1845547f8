#pragma once
// Preferences > "Code Signing": the signing settings that new projects start with. Clients are
// signed with osslsigncode, from a PKCS#12 file (tool 0) or from a certificate and a private key
// (tool 1); the tool location names the osslsigncode program when it is not on the search path.
#include "shell/ui/sa_prefs_sub_dlg.h"

class CPrefsCodeSigningPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsCodeSigningPage(CPreferences& prefs)
        : CSAPrefsSubDlg(prefs, "PREFERENCES_CODE_SIGNING")
    {
    }

    static constexpr const char* kToolFilter = "All Files (*)|*";
    static constexpr const char* kCertificateFilter =
        "Personal Information Exchange Files (*.pfx)|*.pfx|Software Publisher Certificate Files (*.spc)|*.spc|"
        "All Files (*)|*";
    static constexpr const char* kKeyFilter = "Private Key Files (*.pvk;*.key)|*.pvk;*.key|All Files (*)|*";

protected:
    void CreateControls() override;
};
