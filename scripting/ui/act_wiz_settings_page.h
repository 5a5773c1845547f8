#pragma once
// The second page of the action wizard: the chosen action's arguments in the argument grid, made
// when the page is first shown and rebuilt each time for the call's present action. Finish
// stays while a value is refused; Back shows the refusal and goes back anyway.
#include "scripting/ui/action_page_setup.h"
#include "foundation/ui/qm_sheet_page.h"

#include <wx/panel.h>

class CActionArgumentGrid;
class CVYXAction;
class wxBoxSizer;

class CActWizSettingsPage : public wxPanel, public CQMSheetPage {
public:
    CActWizSettingsPage(wxWindow* parent, CVYXAction* action, const SActionPageSetup& setup);

    void OnSetActive() override;
    bool OnWizardBack() override;
    bool OnWizardFinish() override;
    void OnHelp() override;

    CActionArgumentGrid* GetGrid() const { return m_pGrid; }

private:
    bool ValidateGrid();
    bool CreateGrid();

    CVYXAction* m_pAction;
    SActionPageSetup m_Setup;
    wxBoxSizer* m_pColumn = nullptr;
    CActionArgumentGrid* m_pGrid = nullptr;
    bool m_bTriedGrid = false;
};
