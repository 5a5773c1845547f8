#pragma once
// "Rename Script": the new name of the active script; the name it started with is the old name.
#include "scripting/ui/script_name_dlg.h"

class CRenameScriptDlg : public CScriptNameDlg {
public:
    CRenameScriptDlg(wxWindow* parent, std::vector<std::string> takenNames, const std::string& current);
    // The new name after OK.
    const std::string& GetNewName() const { return m_strName; }
    const std::string& GetOldName() const { return m_strOldName; }

protected:
    std::optional<SScriptNameRefusal> Check(const CScriptNameRules& rules, const std::string& name) const override;

private:
    std::string m_strOldName;
};
