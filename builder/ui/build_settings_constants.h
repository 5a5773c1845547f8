#pragma once
// The "Constants" page of the build settings: the project's build constants as rows of a
// property grid under one category "Constants", the value of each row edited in place (the
// program's text row, whose edit box inserts variables and paths as chosen and checks spelling)
// and written straight into its constant. Add, Remove and Rename change the project's list at once;
// the sheet restores the list when it is cancelled.
#include "builder/ui/build_settings_page.h"

#include <functional>
#include <wx/dialog.h>

class CBCVar;
class CRVBuildData;
class wxButton;
class wxPGProperty;
class wxPropertyGrid;

class CBuildSettingsConstants : public CBuildSettingsPage {
public:
    CBuildSettingsConstants(wxWindow* parent, CRVBuildData& data);

    // Empties the grid and adds the category and one row per constant, in list order.
    void FillGrid();
    void Add();
    void Remove();
    void Rename();
    void UpdateButtons();

    wxPropertyGrid* GetGrid() const { return m_pGrid; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetRenameButton() const { return m_pRename; }
    // The row of the constant at that place in the list, or null.
    wxPGProperty* GetRow(size_t index) const;

    // Set by tests: runs each dialog in place of ShowModal (the answer is its result).
    std::function<int(wxDialog& dialog)> m_runDialog;

private:
    void AppendRow(size_t index);
    CBCVar* GetSelectedConstant() const;
    int RunDialog(wxDialog& dialog);

    CRVBuildData& m_data;
    wxPropertyGrid* m_pGrid = nullptr;
    wxPGProperty* m_pCategory = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pRename = nullptr;
};
