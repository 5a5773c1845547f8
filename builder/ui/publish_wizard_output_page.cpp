#include "builder/ui/publish_wizard_output_page.h"

#include "builder/output_settings_check.h"
#include "builder/ui/build_settings_page.h"
#include "builder/ui/form_grid.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/rv_build_data.h"
#include "shell/ui/shell_folder_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr char kWelcome[] =
    "Welcome to the Ravolin Publish Wizard! This wizard will guide you through the steps of generating and "
    "publishing the Ravolin Client and Server configuration files.";
constexpr char kPrefixWarning[] =
    "Changing the server files prefix after your client software has been\r\n"
    "published will break compatibility with the server data.\r\n\r\n"
    "Are you sure you want to continue?";

} // namespace

CPublishWizardOutputPage::CPublishWizardOutputPage(wxWizard* parent) : CRVPublishPropertyPage(parent, "PUBLISH_WIZ_OUTPUT")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* welcome = new wxStaticText(this, wxID_ANY, kWelcome);
    welcome->Wrap(FromDIP(400));
    top->Add(welcome, 0, wxEXPAND | wxBOTTOM, 12);
    CFormGrid form(this, top, "Output Settings");
    auto* browse = new wxButton(form.GetBox(), wxID_ANY, "&Browse");
    browse->SetBitmap(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(16, 16)));
    browse->SetToolTip("Browse for an output folder");
    m_pFolder = form.AddText("&Output folder:", browse);
    m_pFileName = form.AddText("&Ravolin Client filename:");
    m_pChange = new wxButton(form.GetBox(), wxID_ANY, "&Change...");
    m_pChange->SetBitmap(wxArtProvider::GetBitmap(wxART_EDIT, wxART_BUTTON, wxSize(16, 16)));
    m_pChange->SetToolTip("Change the server files prefix");
    m_pPrefix = form.AddText("&Server files prefix:", m_pChange);
    m_pCompress = form.AddCheck("Com&press client executable");
    SetSizer(top);
    m_FolderEdit.Attach(m_pFolder);
    m_FileNameEdit.Attach(m_pFileName);
    m_PrefixEdit.Attach(m_pPrefix);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangePrefix(); });
}

void CPublishWizardOutputPage::OnSetActive()
{
    if (!m_pBuildData)
        return;
    m_strCliFolder = m_pBuildData->m_strCliFolder;
    m_strCliFilename = m_pBuildData->m_strCliFilename;
    m_strSvrShortName = m_pBuildData->m_strSvrShortName;
    m_bCompressExecutable = m_pBuildData->m_bCompressExecutable;
    ShowFields();
    const bool builtBefore = m_pBuildData->m_bBuiltBefore != 0;
    m_pPrefix->Enable(!builtBefore);
    m_pChange->Enable(builtBefore);
}

void CPublishWizardOutputPage::ShowFields()
{
    m_pFolder->ChangeValue(AnsiToWx(m_strCliFolder));
    m_pFileName->ChangeValue(AnsiToWx(m_strCliFilename));
    m_pPrefix->ChangeValue(AnsiToWx(m_strSvrShortName));
    m_pCompress->SetValue(m_bCompressExecutable != 0);
}

bool CPublishWizardOutputPage::ReadControls()
{
    std::string folder;
    std::string fileName;
    std::string prefix;
    if (!WxToAnsiOrRefuse(m_pFolder->GetValue(), &folder, this) ||
        !WxToAnsiOrRefuse(m_pFileName->GetValue(), &fileName, this) ||
        !WxToAnsiOrRefuse(m_pPrefix->GetValue(), &prefix, this))
        return false;
    m_strCliFolder = folder;
    m_strCliFilename = fileName;
    m_strSvrShortName = prefix;
    m_bCompressExecutable = m_pCompress->GetValue() ? 1 : 0;
    return true;
}

bool CPublishWizardOutputPage::OnWizardNext()
{
    if (!ReadControls())
        return false;
    using EField = COutputSettingsCheck::EField;
    const COutputSettingsCheck::SRefusal refusal =
        COutputSettingsCheck::Check(m_strCliFolder, m_strCliFilename, m_strSvrShortName);
    if (refusal.m_eField != EField::None) {
        wxWindow* box = refusal.m_eField == EField::Folder     ? m_pFolder
                        : refusal.m_eField == EField::FileName ? m_pFileName
                        : m_pPrefix->IsEnabled()               ? static_cast<wxWindow*>(m_pPrefix)
                                                               : m_pChange;
        CBuildSettingsPage::RefuseBox(box, "Notice", refusal.m_strMessage);
        return false;
    }
    if (m_pBuildData) {
        m_pBuildData->m_strCliFolder = m_strCliFolder;
        m_pBuildData->m_strCliFilename = m_strCliFilename;
        m_pBuildData->m_strSvrShortName = m_strSvrShortName;
        m_pBuildData->m_bCompressExecutable = m_bCompressExecutable;
    }
    return true;
}

void CPublishWizardOutputPage::Browse()
{
    ReadControls();
    CShellFolderDialog dialog("Select Folder", m_strCliFolder, this);
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    m_pFolder->ChangeValue(PathToWx(dialog.GetPath()));
    ReadControls();
}

void CPublishWizardOutputPage::ChangePrefix()
{
    ReadControls();
    if (Notifier().Ask("Warning", kPrefixWarning, NotifyAnswer::No) != NotifyAnswer::Yes)
        return;
    CNewServerFilesPrefixDlg dialog(this);
    dialog.m_strPrefix = m_strSvrShortName;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_strSvrShortName = dialog.m_strPrefix;
    ShowFields();
}
