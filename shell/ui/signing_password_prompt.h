#pragma once
// Before a build from the windows (Publish > Build and the publish wizard): when the build will
// sign the client with a certificate or key that needs a password and none is set in
// RAVOLIN_SIGN_PASSWORD, a masked box asks for it. The password goes to that one build only; it is
// never shown, stored or logged.
class CDesignDoc;
class CRVBuildData;
class CSecretText;
class wxWindow;

class CSigningPasswordPrompt {
public:
    // False when the person cancelled: nothing is to be built. True, with *password empty, when
    // no password is needed.
    static bool AskIfNeeded(wxWindow* parent, const CDesignDoc& doc, const CRVBuildData& buildData,
                            CSecretText* password);
};
