/*
 * Runs the rows for output folder, client file name, prefix and compression on behalf of a host
 * page. The values are references to the host's own variables, so Read writes straight into the
 * page and the host must outlive this object. Create has to come first, as the other methods use
 * the controls it makes. Then Show fills them, Read takes them back, and Check judges the values
 * last read.
 */
#include "builder/ui/output_settings_fields.h"

#include "builder/output_settings_check.h"
#include "builder/ui/build_settings_page.h"
#include "builder/ui/form_grid.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/shell_folder_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

constexpr char kPrefixWarning[] =
    "Changing the server files prefix after your client software has been\r\n"
    "published will break compatibility with the server data.\r\n\r\n"
    "Are you sure you want to continue?";

void GivePicture(wxButton* button, const wxArtID& art)
{
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
}

} // namespace

void COutputSettingsFields::Create(wxWindow* page, wxSizer* top, const SLook& look)
{
    m_pPage = page;
    CFormGrid form(page, top, "Output Settings");
    // The buttons are children of the group box, like the text boxes, so that the form can put
    // each button right after its box in the tab order.
    auto* browse = new wxButton(form.GetBox(), wxID_ANY, "&Browse");
    browse->SetToolTip("Browse for an output folder");
    m_pFolder = form.AddText("&Output folder:", browse);
    m_pFileName = form.AddText("&Ravolin Client filename:");
    m_pChange = new wxButton(form.GetBox(), wxID_ANY, look.m_pszChangeLabel);
    m_pChange->SetToolTip(look.m_pszChangeTip);
    if (look.m_bPictures) {
        GivePicture(browse, wxART_FOLDER_OPEN);
        GivePicture(m_pChange, wxART_EDIT);
    }
    m_pPrefix = form.AddText("&Server files prefix:", m_pChange);
    m_pCompress = form.AddCheck("Com&press client executable");
    m_FolderEdit.Attach(m_pFolder);
    m_FileNameEdit.Attach(m_pFileName);
    m_PrefixEdit.Attach(m_pPrefix);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangePrefix(); });
}

void COutputSettingsFields::Show(bool builtBefore)
{
    m_pFolder->ChangeValue(AnsiToWx(m_Values.m_strCliFolder));
    m_pFileName->ChangeValue(AnsiToWx(m_Values.m_strCliFilename));
    m_pPrefix->ChangeValue(AnsiToWx(m_Values.m_strSvrShortName));
    m_pCompress->SetValue(m_Values.m_bCompressExecutable != 0);
    // Exactly one of the two is enabled: a project built before gets the Change button and a
    // locked box, any other a free box and no Change.
    m_pChange->Enable(builtBefore);
    m_pPrefix->Enable(!builtBefore);
}

bool COutputSettingsFields::Read()
{
    std::string folder;
    std::string fileName;
    std::string prefix;
    // All three texts are converted before any is stored, so a character refused in the prefix
    // also leaves the folder and file name values untouched.
    if (!WxToAnsiOrRefuse(m_pFolder->GetValue(), &folder, m_pPage) ||
        !WxToAnsiOrRefuse(m_pFileName->GetValue(), &fileName, m_pPage) ||
        !WxToAnsiOrRefuse(m_pPrefix->GetValue(), &prefix, m_pPage))
        return false;
    m_Values.m_strCliFolder = folder;
    m_Values.m_strCliFilename = fileName;
    m_Values.m_strSvrShortName = prefix;
    m_Values.m_bCompressExecutable = m_pCompress->GetValue() ? 1 : 0;
    return true;
}

bool COutputSettingsFields::Check()
{
    using EField = COutputSettingsCheck::EField;
    // Looks at the values and not at the controls, so text typed since the last Read is not seen.
    const COutputSettingsCheck::SRefusal refusal = COutputSettingsCheck::Check(
        m_Values.m_strCliFolder, m_Values.m_strCliFilename, m_Values.m_strSvrShortName);
    if (refusal.m_eField == EField::None)
        return true;
    // A refused prefix is reported on its box when that can be edited. In a project built before
    // the box is disabled and cannot take the focus, so the Change button, the way to mend it, is
    // used. The cast gives the branches a common type.
    wxWindow* box = refusal.m_eField == EField::Folder     ? m_pFolder
                    : refusal.m_eField == EField::FileName ? m_pFileName
                    : m_pPrefix->IsEnabled()               ? static_cast<wxWindow*>(m_pPrefix)
                                                           : m_pChange;
    CBuildSettingsPage::RefuseBox(box, "Notice", refusal.m_strMessage);
    return false;
}

void COutputSettingsFields::Browse()
{
    // Takes the boxes first so that the folder dialog starts from what is typed now and not from
    // an older value.
    Read();
    CShellFolderDialog dialog("Select Folder", m_Values.m_strCliFolder, m_pPage);
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    m_pFolder->ChangeValue(PathToWx(dialog.GetPath()));
    // Brings the chosen folder from the box into the value, since ChangeValue sends no text event
    // that could do it.
    Read();
}

void COutputSettingsFields::ChangePrefix()
{
    Read();
    // Only a Yes goes on; any other answer leaves the prefix as it was.
    if (Notifier().Ask("Warning", kPrefixWarning, NotifyAnswer::No) != NotifyAnswer::Yes)
        return;
    CNewServerFilesPrefixDlg dialog(m_pPage);
    dialog.m_strPrefix = m_Values.m_strSvrShortName;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog has already refused an empty or unusable prefix. Value and box are both set here,
    // as the box may be disabled, which stops typing but not a change from code.
    m_Values.m_strSvrShortName = dialog.m_strPrefix;
    m_pPrefix->ChangeValue(AnsiToWx(m_Values.m_strSvrShortName));
}
