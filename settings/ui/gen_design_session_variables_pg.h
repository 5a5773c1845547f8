#pragma once
// The "Session Variables" page of the Project Settings sheet: the project's product information
// (type 1) and custom (type 10) variables in a property grid under "Product Information" and
// "Custom"; other types are not shown. Every value can be edited in place, and each committed
// value goes into its variable at once. Custom variables can also be added, removed and renamed.
// The page works on the project's list; the sheet's Cancel brings it back.
//
// The name dialogs belong to another part of the program; whoever makes the page hands them in.
#include <functional>
#include <string>
#include <wx/panel.h>

class CSessionVar;
class CSessionVarList;
class wxButton;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;

// The dialogs the page asks names with.
struct SSessionVariableDialogs {
    // A new variable's name and value (they start as given); true on OK. The dialog refuses the
    // names the variables already have.
    std::function<bool(wxWindow* parent, const CSessionVarList& variables, std::string& name, std::string& value)>
        m_AskNew;
    // A variable's new name (it starts as given); true on OK.
    std::function<bool(wxWindow* parent, std::string& name)> m_AskRename;
};

class CGenDesignSessionVariablesPg : public wxPanel {
public:
    static constexpr const char* kHelpTopic = "SESSION_VARIABLES";

    // variables: the project's list; without one the page shows no grid.
    CGenDesignSessionVariablesPg(wxWindow* parent, CSessionVarList* variables, SSessionVariableDialogs dialogs);
    ~CGenDesignSessionVariablesPg() override;

    void FillGrid();
    void UpdateButtons();
    void OnAdd();
    void OnRemove();
    void OnRename();
    std::string GetUniqueCustomVarName() const;

    wxPropertyGrid* GetGrid() const { return m_pGrid; }
    wxButton* GetAddButton() const { return m_pAdd; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetRenameButton() const { return m_pRename; }
    // The row of the variable at that place in the list, or null.
    wxPGProperty* GetRow(size_t index) const;

private:
    void CreateControls();
    void AppendRow(size_t index);
    // The place in the list of the variable a row shows; past the end for a category's row or
    // none.
    size_t RowIndex(const wxPGProperty* row) const;
    size_t SelectedIndex() const;
    void OnValueChanged(wxPropertyGridEvent& event);

    CSessionVarList* m_pVariables;
    SSessionVariableDialogs m_Dialogs;
    wxButton* m_pAdd = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pRename = nullptr;
    wxPropertyGrid* m_pGrid = nullptr;
    wxPGProperty* m_pProductInformation = nullptr;
    wxPGProperty* m_pCustom = nullptr;
};
