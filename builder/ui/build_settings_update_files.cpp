#include "builder/ui/build_settings_update_files.h"

#include "builder/output_settings_check.h"
#include "builder/ui/form_grid.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "shell/ui/shell_folder_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr char kPrefixWarning[] =
    "Changing the server files prefix after your client software has been\r\n"
    "published will break compatibility with the server data.\r\n\r\n"
    "Are you sure you want to continue?";

} // namespace

CBuildSettingsUpdateFiles::CBuildSettingsUpdateFiles(wxWindow* parent) : CBuildSettingsPage(parent, "OUTPUT")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CFormGrid form(this, top, "Output Settings");
    auto* browse = new wxButton(form.GetBox(), wxID_ANY, "&Browse");
    browse->SetToolTip("Browse for an output folder");
    m_pFolder = form.AddText("&Output folder:", browse);
    m_pFileName = form.AddText("&Ravolin Client filename:");
    m_pChange = new wxButton(form.GetBox(), wxID_ANY, "&Change");
    m_pChange->SetToolTip("Change server files prefix");
    m_pPrefix = form.AddText("&Server files prefix:", m_pChange);
    m_pCompress = form.AddCheck("Com&press client executable");
    SetSizer(top);
    m_FolderEdit.Attach(m_pFolder);
    m_FileNameEdit.Attach(m_pFileName);
    m_PrefixEdit.Attach(m_pPrefix);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangePrefix(); });
}

bool CBuildSettingsUpdateFiles::TransferDataToWindow()
{
    m_pFolder->ChangeValue(AnsiToWx(m_strCliFolder));
    m_pFileName->ChangeValue(AnsiToWx(m_strCliFilename));
    m_pPrefix->ChangeValue(AnsiToWx(m_strSvrShortName));
    m_pCompress->SetValue(m_bCompressExecutable != 0);
    m_pChange->Enable(m_bBuiltBefore != 0);
    m_pPrefix->Enable(m_bBuiltBefore == 0);
    return true;
}

bool CBuildSettingsUpdateFiles::TransferDataFromWindow()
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

bool CBuildSettingsUpdateFiles::OnKillActive()
{
    if (!TransferDataFromWindow())
        return false;
    using EField = COutputSettingsCheck::EField;
    const COutputSettingsCheck::SRefusal refusal =
        COutputSettingsCheck::Check(m_strCliFolder, m_strCliFilename, m_strSvrShortName);
    if (refusal.m_eField == EField::None)
        return true;
    wxWindow* box = refusal.m_eField == EField::Folder     ? m_pFolder
                    : refusal.m_eField == EField::FileName ? m_pFileName
                    : m_pPrefix->IsEnabled()               ? static_cast<wxWindow*>(m_pPrefix)
                                                           : m_pChange;
    RefuseBox(box, "Notice", refusal.m_strMessage);
    return false;
}

void CBuildSettingsUpdateFiles::Browse()
{
    TransferDataFromWindow();
    CShellFolderDialog dialog("Select Folder", m_strCliFolder, this);
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    m_pFolder->ChangeValue(PathToWx(dialog.GetPath()));
    TransferDataFromWindow();
}

void CBuildSettingsUpdateFiles::ChangePrefix()
{
    TransferDataFromWindow();
    if (Notifier().Ask("Warning", kPrefixWarning, NotifyAnswer::No) != NotifyAnswer::Yes)
        return;
    CNewServerFilesPrefixDlg dialog(this);
    dialog.m_strPrefix = m_strSvrShortName;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_strSvrShortName = dialog.m_strPrefix;
    m_pPrefix->ChangeValue(AnsiToWx(m_strSvrShortName));
}
