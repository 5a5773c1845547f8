#pragma once
// The "Toolbars" page of the Customize dialog: every toolbar of the main frame with a check box
// that shows or hides it at once, and Reset All, which gives every toolbar its default buttons.
#include <cstddef>
#include <functional>
#include <wx/panel.h>

class CToolbarLayout;
class wxAuiManager;
class wxButton;
class wxCheckListBox;
class wxCommandEvent;

class CCustomizeToolbarsPage : public wxPanel {
public:
    // toolbarShowing makes the toolbar at that place before its pane first shows (the frame makes
    // hidden toolbars when they are first shown).
    CCustomizeToolbarsPage(wxWindow* parent, wxAuiManager& manager, CToolbarLayout& layout,
                           std::function<void(size_t)> toolbarChanged, std::function<void(size_t)> toolbarShowing);

    // Shows or hides the toolbar at this place of the list, as its check box does.
    void ShowToolbar(int index, bool show);
    // Every toolbar gets its default buttons back.
    void ResetAll();
    wxCheckListBox* GetList() const { return m_pList; }
    wxButton* GetResetAllButton() const { return m_pResetAll; }

private:
    void OnToggled(wxCommandEvent& event);

    wxAuiManager& m_Manager;
    CToolbarLayout& m_Layout;
    std::function<void(size_t)> m_ToolbarChanged;
    std::function<void(size_t)> m_ToolbarShowing;
    wxCheckListBox* m_pList = nullptr;
    wxButton* m_pResetAll = nullptr;
};
