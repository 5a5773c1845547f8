#pragma once
// The grid of an action call's arguments: one category named after the action, one row per
// argument as its easy-mode data type asks (CActionArgumentRows), and "ResultVariable" for an
// action that returns a value. Validate writes the rows back into the call.
#include "scripting/action_argument_rows.h"

#include <string>
#include <vector>
#include <wx/propgrid/manager.h>

class CActionTemplate;
class CVYXAction;
class CVYXXTPPropertyGridItem;

class CActionArgumentGrid : public wxPropertyGridManager {
public:
    // The grid's window id on the pages.
    enum : int { kGridId = 105 };

    CActionArgumentGrid() = default;

    // False, nothing made, without an action or a definition. controls and source may be null.
    bool Create(wxWindow* parent, wxWindowID id, CVYXAction* action, const CActionTemplate* definition,
                const CScriptControlList* controls, const IArgumentGridSource* source);
    void SetTemplate(const CActionTemplate* definition) { m_pDefinition = definition; }
    // Builds the category and its rows again from the definition and the call.
    void Rebuild();
    // Writes every row into the call; false with the message of the first refused value.
    using wxPropertyGridManager::Validate;
    bool Validate(std::string& message, CVYXAction* action);
    // A screen list was picked in a "Screen_List" row.
    void OnScreenListChanged(const std::string& list);

    CVYXXTPPropertyGridItem* FindRow(const std::string& caption) const;

private:
    void ReadRows();
    void ShowRow(const SArgumentRow& row);
    void OnScreenListEvent(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    CVYXAction* m_pAction = nullptr;
    const CActionTemplate* m_pDefinition = nullptr;
    const CScriptControlList* m_pControls = nullptr;
    const IArgumentGridSource* m_pSource = nullptr;
    std::vector<SArgumentRow> m_aRows;
};
