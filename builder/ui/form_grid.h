#pragma once
// The labelled rows of the build settings pages: a group box holding a two-column grid, a label
// on the left and a stretching box (with an optional button beside it) on the right.
#include <wx/string.h>

class wxCheckBox;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;
class wxGridBagSizer;

class CFormGrid {
public:
    // The group box goes into outer, stretching sideways.
    CFormGrid(wxWindow* parent, wxSizer* outer, const wxString& group, int proportion = 0);

    // The window that the group's controls are children of.
    wxWindow* GetBox() const { return m_pBox; }
    wxTextCtrl* AddText(const wxString& label, wxWindow* button = nullptr, long style = 0);
    // A row of any control made as a child of GetBox().
    void AddControl(const wxString& label, wxWindow* control, wxWindow* button = nullptr);
    // A check box across both columns.
    wxCheckBox* AddCheck(const wxString& label);
    wxStaticText* GetLastLabel() const { return m_pLastLabel; }

private:
    wxWindow* m_pBox;
    wxStaticBoxSizer* m_pGroup;
    wxGridBagSizer* m_pGrid;
    int m_nRow = 0;
    wxStaticText* m_pLastLabel = nullptr;
};
