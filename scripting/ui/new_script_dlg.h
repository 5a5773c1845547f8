#pragma once
// "New Script": the name of a new server-side script.
#include "scripting/ui/script_name_dlg.h"

class CNewScriptDlg : public CScriptNameDlg {
public:
    // proposal: the name shown at first.
    CNewScriptDlg(wxWindow* parent, std::vector<std::string> takenNames, const std::string& proposal);
    // The name after OK.
    const std::string& GetScriptName() const { return m_strName; }

protected:
    std::optional<SScriptNameRefusal> Check(const CScriptNameRules& rules, const std::string& name) const override;
};
