#pragma once
// "New Theme Name": asks for the name of a new theme. OK keeps the dialog open, after saying why,
// for a name that is taken (a loaded theme, or a folder of either themes folder) or that holds a
// character no folder name may hold.
#include <string>
#include <wx/dialog.h>

class CThemeList;
class wxTextCtrl;

class CThemeNameDlg : public wxDialog {
public:
    static constexpr int kNameId = 1523;

    CThemeNameDlg(wxWindow* parent, const CThemeList& themes);

    // The name typed, after OK.
    std::string m_strName;

    wxTextCtrl* GetNameBox() const { return m_pName; }
    // OK: the name checked; true when the dialog closed.
    bool TryOK();

private:
    const CThemeList& m_Themes;
    wxTextCtrl* m_pName = nullptr;
};
