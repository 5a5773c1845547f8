/*
 * Collects the settings for an upload by FTP or SFTP and can try them on the spot. The constructor
 * builds the controls with the texts for method 1; OnShown rewords them for the method the sheet
 * holds and keeps that method in m_nMethod. Test relies on this copy when it fills an upload
 * location for the wizard's upload test service.
 */
#include "settings/ui/project_wizard_upload_ftp.h"

#include "foundation/notifier.h"
#include "foundation/typed_integer.h"
#include "project/upload_location.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <map>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProjectWizardUploadFTP::CProjectWizardUploadFTP(CProjectWizardDlg* wizard) : CProjectWizardPage(wizard, kPageUploadFTP)
{
    AddGroup(CProjectWizardPageTexts::UploadFTPHeading(1));
    m_pIntro = AddNote(CProjectWizardPageTexts::UploadFTPIntro(1));
    m_pTest = MakeButton("Te&st", wxART_QUESTION, "Test the upload settings");
    AddText("&Folder address:", &A::m_strFTPUploadAddress, "LastProjWiz_FTPUpload_Address", m_pTest);
    AddNumber("&Timeout:", &A::m_nFTPUploadTimeout, "LastProjWiz_FTPUpload_Timeout");
    AddNumber("&Port:", &A::m_nFTPUploadPort, "LastProjWiz_FTPUpload_Port");
    wxTextCtrl* user = AddText("&Username:", &A::m_strFTPUploadUserName, "LastProjWiz_FTPUpload_UserName");
    m_pPassword = AddText("Pass&word:", &A::m_strFTPUploadPassword, "LastProjWiz_FTPUpload_Password", nullptr,
                          wxTE_PASSWORD);
    // Its own copy of the default GUI font at normal weight, whatever the page's font is.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    m_pPassword->SetFont(font);
    // As tall as the other boxes, whatever the font's size.
    m_pPassword->SetMinSize(wxSize(-1, user->GetBestSize().GetHeight()));
    AddCheck("Use passive &mode", &A::m_bFTPUploadUsePassiveMode);
    m_pTest->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Test(); });
}

void CProjectWizardUploadFTP::OnShown()
{
    m_nMethod = Sheet().m_nUploadMethod;
    SetGroupTitle(CProjectWizardPageTexts::UploadFTPHeading(m_nMethod));
    m_pIntro->SetLabel(CProjectWizardPageTexts::UploadFTPIntro(m_nMethod));
    // SetLabel replaces the text along with the line breaks an earlier Wrap put in, so it is
    // wrapped anew; the layout follows because the number of lines may differ.
    m_pIntro->Wrap(CProjectWizardDlg::kPageWidth - 40);
    Layout();
}

void CProjectWizardUploadFTP::Test()
{
    // If the boxes cannot be taken, no test runs on old answers.
    if (!TransferDataFromWindow())
        return;
    const WizardNumberTexts numbers = GetNumberTexts();
    std::map<std::string, int32_t> parsed;
    // All the numbers are parsed before either is stored below, so a bad one leaves both numeric
    // answers as they were here.
    for (const auto& [field, text] : numbers) {
        std::optional<int32_t> value = ParseTypedInteger(text);
        if (!value) {
            Notifier().Show("Notice", CProjectWizardNavigator::kIntegerMessage);
            FocusField(field);
            return;
        }
        parsed[field] = *value;
    }
    CProjectWizardAnswers& a = Answers();
    // The keys must match the field names GetNumberTexts gives: operator[] would turn a missing
    // one into 0.
    a.m_nFTPUploadTimeout = parsed["LastProjWiz_FTPUpload_Timeout"];
    a.m_nFTPUploadPort = parsed["LastProjWiz_FTPUpload_Port"];
    CUploadLocation location;
    // Only 2 means SFTP; any other value, such as the starting 1, is tested as FTP.
    location.m_nUploadMethod = m_nMethod == 2 ? CUploadLocation::MethodSFTP : CUploadLocation::MethodFTP;
    location.m_strLocation = a.m_strFTPUploadAddress;
    location.m_nTimeout = a.m_nFTPUploadTimeout;
    location.m_nPort = a.m_nFTPUploadPort;
    location.m_strUsername = a.m_strFTPUploadUserName;
    location.m_strPassword = a.m_strFTPUploadPassword;
    location.m_bUsePassiveMode = static_cast<uint32_t>(a.m_bFTPUploadUsePassiveMode);
    // The service may be unset; the click then only stores the answers.
    if (Wizard()->GetServices().testUpload)
        Wizard()->GetServices().testUpload(this, Wizard()->GetDocument(), location);
}
