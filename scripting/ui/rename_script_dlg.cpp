/*
 * Supplies the rename form of the script name dialog: the starting name is kept apart, so each OK
 * can be checked against it.
 */
#include "scripting/ui/rename_script_dlg.h"

CRenameScriptDlg::CRenameScriptDlg(wxWindow* parent, std::vector<std::string> takenNames, const std::string& current)
    : CScriptNameDlg(parent, "Rename Script", std::move(takenNames), current), m_strOldName(current)
{
}

std::optional<SScriptNameRefusal> CRenameScriptDlg::Check(const CScriptNameRules& rules,
                                                          const std::string& name) const
{
    return rules.CheckRename(m_strOldName, name);
}
