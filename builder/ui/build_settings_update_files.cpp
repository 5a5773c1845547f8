/*
 * Hands the output page's filling, reading and checking to one fields object, which works on the
 * page's own public members.
 */
#include "builder/ui/build_settings_update_files.h"

#include <wx/sizer.h>

CBuildSettingsUpdateFiles::CBuildSettingsUpdateFiles(wxWindow* parent) : CBuildSettingsPage(parent, "OUTPUT")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_Fields.Create(this, top, {"&Change", "Change server files prefix", false});
    SetSizer(top);
}

bool CBuildSettingsUpdateFiles::TransferDataToWindow()
{
    m_Fields.Show(m_bBuiltBefore != 0);
    return true;
}

bool CBuildSettingsUpdateFiles::TransferDataFromWindow()
{
    return m_Fields.Read();
}

bool CBuildSettingsUpdateFiles::OnKillActive()
{
    // Read comes first: if it fails, Check is not run and the page stays.
    return m_Fields.Read() && m_Fields.Check();
}
