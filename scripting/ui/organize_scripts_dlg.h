#pragma once
// "Organize Scripts": the order of the server-side scripts. The list shows every script but
// "Server Script", which stays first; the two arrow buttons move the selected one. OK puts the
// scripts handed over into the new order. Its size and place are kept ("OrganizeScriptsDlg").
#include "scripting/organize_scripts_model.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;

class COrganizeScriptsDlg : public wxDialog {
public:
    static constexpr const char* kPlacementKey = "OrganizeScriptsDlg";
    static constexpr const char* kHelpTopic = "ORGANIZE_SCRIPTS";

    COrganizeScriptsDlg(wxWindow* parent, COrganizeScriptsModel::ScriptList& scripts, const std::string& activeName);
    ~COrganizeScriptsDlg() override;

    // Something moved (after OK the list is in the new order).
    bool IsChanged() const { return m_Model.IsChanged(); }
    wxListBox* GetList() const { return m_pList; }
    wxButton* GetUpButton() const { return m_pUp; }
    wxButton* GetDownButton() const { return m_pDown; }
    void MoveUp();
    void MoveDown();
    // Runs OK as its button does.
    void PressOk();

private:
    void FillList();
    void UpdateButtons();

    COrganizeScriptsModel::ScriptList& m_Scripts;
    COrganizeScriptsModel m_Model;
    wxListBox* m_pList = nullptr;
    wxButton* m_pUp = nullptr;
    wxButton* m_pDown = nullptr;
};
