/*
 * Gives the script name dialog its "New Script" title and the rule that a new script's name must
 * pass.
 */
#include "scripting/ui/new_script_dlg.h"

CNewScriptDlg::CNewScriptDlg(wxWindow* parent, std::vector<std::string> takenNames, const std::string& proposal)
    : CScriptNameDlg(parent, "New Script", std::move(takenNames), proposal)
{
}

std::optional<SScriptNameRefusal> CNewScriptDlg::Check(const CScriptNameRules& rules, const std::string& name) const
{
    return rules.CheckNewName(name);
}
