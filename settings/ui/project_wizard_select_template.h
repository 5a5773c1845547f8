#pragma once
// The custom update method page: the project templates by name, and the description of the one
// selected.
#include "settings/ui/project_wizard_page.h"

class wxListBox;
class wxStaticText;

class CProjectWizardSelectTemplate : public CProjectWizardPage {
public:
    explicit CProjectWizardSelectTemplate(CProjectWizardDlg* wizard);

    // Next takes the template of the selected row; none without a selection.
    bool TransferDataFromWindow() override;
    void OnShown() override;
    wxListBox* GetList() const { return m_pList; }
    // Selects the row and takes its template, as a click does.
    void SelectRow(int row);

private:
    wxListBox* m_pList = nullptr;
    wxStaticText* m_pDescription = nullptr;
};
