#pragma once
// Before a build from the windows (Publish > Build and the publish wizard): when the build will
// sign the client with a certificate or key that needs a password and none is set in
// RAVOLIN_SIGN_PASSWORD (the caller asks CSigningFileCheck), a masked box asks for it. The
// password goes to that one build only; it is never shown, stored or logged.
class CSecretText;
class wxWindow;

class CSigningPasswordPrompt {
public:
    // False, with *password empty, when the person cancelled: nothing is to be built.
    static bool Ask(wxWindow* parent, CSecretText* password);
};
