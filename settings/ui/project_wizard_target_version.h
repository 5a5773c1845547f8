#pragma once
// The target-version page: the value the installed version is compared with. Its Get button,
// named by the target kind a value page chose, reads that value from a file.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardTargetVersion : public CProjectWizardPage {
public:
    explicit CProjectWizardTargetVersion(CProjectWizardDlg* wizard);
    void OnShown() override;

    wxButton* GetGetButton() const { return m_pGet; }
    wxTextCtrl* GetTargetBox() const { return m_pTarget; }
    // Get after the file was chosen: reads the kind's value under the progress window; the box
    // takes it, or keeps its text when the file gives none (said in a message) or on Cancel.
    void GetFrom(const std::string& path);

private:
    void Get();

    wxTextCtrl* m_pTarget = nullptr;
    wxButton* m_pGet = nullptr;
};
