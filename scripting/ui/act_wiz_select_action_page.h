#pragma once
// The first page of the action wizard: a category, an action of it, the action's name as a link
// to its help page and its description. Next or Finish resets the call to the chosen action
// when it is not the one the page started with.
#include "scripting/action_wizard_model.h"
#include "scripting/ui/action_page_setup.h"
#include "foundation/ui/qm_sheet_page.h"

#include <string>
#include <wx/panel.h>
#include <wx/string.h>

class CQMResizePropSheet;
class CVYXAction;
class wxChoice;
class wxHyperlinkCtrl;
class wxListBox;
class wxStaticText;

class CActWizSelectActionPage : public wxPanel, public CQMSheetPage {
public:
    CActWizSelectActionPage(wxWindow* parent, CVYXAction* action, const SActionPageSetup& setup);

    void OnSetActive() override;
    bool OnWizardNext() override;
    bool OnWizardFinish() override;
    void OnHelp() override;

    void FillCategories();
    void SelectCurrent();
    void FillActions();
    void OnSelchangeAction();
    void OnDblclkAction();

    wxChoice* GetCategoryCombo() const { return m_pCategory; }
    wxListBox* GetActionList() const { return m_pActions; }
    wxHyperlinkCtrl* GetNameLink() const { return m_pName; }
    wxStaticText* GetDescription() const { return m_pDescription; }

private:
    bool Commit();
    // The action's description wrapped at the width of its box.
    void WrapDescription();
    std::string GetSelectedAction() const;
    CQMResizePropSheet* GetSheet() const;

    CVYXAction* m_pAction;
    SActionPageSetup m_Setup;
    CActionWizardModel m_Model;
    std::string m_strNameAtActivation;
    wxChoice* m_pCategory = nullptr;
    wxListBox* m_pActions = nullptr;
    wxHyperlinkCtrl* m_pName = nullptr;
    wxStaticText* m_pDescription = nullptr;
    wxString m_strDescription;
};
