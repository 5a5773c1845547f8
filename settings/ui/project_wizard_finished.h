#pragma once
// The summary page: every choice of the road taken, built anew on each showing.
#include "settings/ui/project_wizard_page.h"

class CLogEdit;

class CProjectWizardFinished : public CProjectWizardPage {
public:
    explicit CProjectWizardFinished(CProjectWizardDlg* wizard);
    void OnShown() override;

    CLogEdit* GetSummaryBox() const { return m_pSummary; }

private:
    CLogEdit* m_pSummary = nullptr;
};
