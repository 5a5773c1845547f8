#pragma once
// Chooses one value (a variable name, a constant) to insert into a text: a sorted list, OK and
// Cancel. OK without a selected entry says "Please select a value." and stays open.
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxListBox;

class CInsertValueDlg : public wxDialog {
public:
    CInsertValueDlg(wxWindow* parent, const std::vector<std::string>& values,
                    const wxString& caption = "Insert Value");

    bool TransferDataFromWindow() override;
    // The chosen value (Windows-1252) after OK.
    const std::string& GetValue() const { return m_strValue; }
    wxListBox* GetList() const { return m_pList; }

private:
    std::vector<std::string> m_aValues;
    std::string m_strValue;
    wxListBox* m_pList = nullptr;
};
