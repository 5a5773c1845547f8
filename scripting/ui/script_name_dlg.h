#pragma once
// The small dialog of the New Script and Rename Script commands: "&Script name:", its box, OK and
// Cancel. OK takes the name through the rules of the subclass; a refused name shows the rules'
// message, keeps the dialog open and selects the box's text.
#include "scripting/script_name_rules.h"

#include <optional>
#include <string>
#include <wx/dialog.h>

class wxTextCtrl;

class CScriptNameDlg : public wxDialog {
public:
    wxTextCtrl* GetNameBox() const { return m_pName; }
    // Runs OK as its button does; true when the dialog ended.
    bool PressOk();

protected:
    // takenNames: every client-side and server-side script's name.
    CScriptNameDlg(wxWindow* parent, const wxString& caption, std::vector<std::string> takenNames,
                   const std::string& name);
    virtual std::optional<SScriptNameRefusal> Check(const CScriptNameRules& rules, const std::string& name) const = 0;
    // The name last accepted (the start name before OK).
    std::string m_strName;

private:
    CScriptNameRules m_Rules;
    wxTextCtrl* m_pName = nullptr;
};
