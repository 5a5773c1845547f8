/*
 * Runs a one-field dialog for the prefix. The caller sets m_strPrefix before showing it and reads
 * it after OK; on Cancel the member still holds the starting value.
 */
#include "builder/ui/new_server_files_prefix_dlg.h"

#include "builder/file_name_rule.h"
#include "builder/ui/build_settings_page.h"
#include "builder/ui/text_dialog_layout.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/textctrl.h>

namespace {
constexpr char kLabel[] = "&New server files prefix:";
}

CNewServerFilesPrefixDlg::CNewServerFilesPrefixDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "New Server Files Prefix")
{
    m_pPrefix = AddTextDialogRow(this, kLabel).box;
    FinishTextDialog(this);
}

bool CNewServerFilesPrefixDlg::TransferDataToWindow()
{
    m_pPrefix->ChangeValue(AnsiToWx(m_strPrefix));
    return true;
}

bool CNewServerFilesPrefixDlg::TransferDataFromWindow()
{
    std::string prefix;
    if (!WxToAnsiOrRefuse(m_pPrefix->GetValue(), &prefix, this))
        return false;
    // Emptiness is tested before the file-name rule so that a blank box gets its own message.
    if (prefix.empty()) {
        CBuildSettingsPage::RefuseBox(m_pPrefix, "Notice", "The server file prefix cannot be blank.");
        return false;
    }
    if (!CFileNameRule::IsAcceptable(prefix)) {
        CBuildSettingsPage::RefuseBox(m_pPrefix, "Notice", CFileNameRule::RefusalMessage("Server files prefix"));
        return false;
    }
    // Reached only when the conversion and both checks have passed, so a refused text never gets
    // into the member.
    m_strPrefix = prefix;
    return true;
}
