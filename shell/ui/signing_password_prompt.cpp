/*
 * Asks for the signing password only when the build needs one; false means the user cancelled.
 */
#include "shell/ui/signing_password_prompt.h"

#include "builder/signing_file_check.h"
#include "foundation/secret_text.h"

#include <wx/textdlg.h>

bool CSigningPasswordPrompt::AskIfNeeded(wxWindow* parent, const CDesignDoc& doc, const CRVBuildData& buildData,
                                         CSecretText* password)
{
    // Cleared first, so an earlier password does not linger when none is needed or the user
    // cancels.
    password->Clear();
    if (!CSigningFileCheck::IsPasswordNeeded(doc, buildData))
        return true;
    wxPasswordEntryDialog dialog(parent, "Enter the password of the code-signing certificate or private key:",
                                 "Code Signing Password");
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The signing tool reads the password's bytes as typed, in UTF-8.
    std::string typed = dialog.GetValue().utf8_string();
    password->Assign(typed);
    // Wiping has to wait until Assign has read the text.
    CSecretText::Wipe(typed);
    dialog.SetValue(wxString());
    return true;
}
