#pragma once
// The "Toolbars" page of the Customize dialog: every toolbar of the main frame with a check box
// that shows or hides it at once.
#include <wx/panel.h>

class wxAuiManager;
class wxCheckListBox;
class wxCommandEvent;

class CCustomizeToolbarsPage : public wxPanel {
public:
    CCustomizeToolbarsPage(wxWindow* parent, wxAuiManager& manager);

    // Shows or hides the toolbar at this place of the list, as its check box does.
    void ShowToolbar(int index, bool show);
    wxCheckListBox* GetList() const { return m_pList; }

private:
    void OnToggled(wxCommandEvent& event);

    wxAuiManager& m_Manager;
    wxCheckListBox* m_pList = nullptr;
};
