#pragma once
// "Add New Language": the languages offered, in the order given, to choose one from (the caller
// builds the offer: sorted, a " *" after those whose message file is installed). OK, or a
// double-click on an entry, accepts the selected entry; OK with none selected says so and keeps
// the dialog.
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxListBox;

class CAddLanguageDlg : public wxDialog {
public:
    CAddLanguageDlg(wxWindow* parent, const std::vector<std::string>& offers);

    // The chosen entry's place among the offers after OK, else -1.
    int GetChosen() const { return m_nChosen; }
    wxListBox* GetList() const { return m_pList; }
    // OK as its button does: false (with the message) when nothing is selected.
    bool Accept();

private:
    int m_nChosen = -1;
    wxListBox* m_pList = nullptr;
};
