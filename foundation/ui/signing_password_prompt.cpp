/*
 * Asks for the password in a masked modal box and hands its UTF-8 bytes to the caller's secret
 * text.
 */
#include "foundation/ui/signing_password_prompt.h"

#include "foundation/secret_text.h"

#include <wx/textdlg.h>

bool CSigningPasswordPrompt::Ask(wxWindow* parent, CSecretText* password)
{
    // Emptied before the box opens, so a cancel cannot leave an earlier password in place.
    password->Clear();
    wxPasswordEntryDialog dialog(parent, "Enter the password of the code-signing certificate or private key:",
                                 "Code Signing Password");
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The signing tool reads the password's bytes as typed, in UTF-8.
    std::string typed = dialog.GetValue().utf8_string();
    password->Assign(typed);
    CSecretText::Wipe(typed);
    dialog.SetValue(wxString());
    return true;
}
