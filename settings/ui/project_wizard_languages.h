#pragma once
// The languages page: every language the program knows, ticked where the project will have it
// (" *" marks those with a message file), and the default among the ticked ones.
#include "settings/ui/project_wizard_page.h"

#include <memory>

class CProjectWizardLanguageModel;
class wxCheckListBox;
class wxChoice;

class CProjectWizardLanguages : public CProjectWizardPage {
public:
    explicit CProjectWizardLanguages(CProjectWizardDlg* wizard);
    ~CProjectWizardLanguages() override;

    bool TransferDataToWindow() override;
    wxCheckListBox* GetLanguageList() const { return m_pLanguages; }
    wxChoice* GetDefaultChoice() const { return m_pDefault; }
    // Ticks or clears the row, as a click on its box does.
    void SetTicked(int row, bool ticked);
    // Chooses the default by its place in the default list.
    void ChooseDefault(int index);

private:
    void FillDefaults();

    wxCheckListBox* m_pLanguages = nullptr;
    wxChoice* m_pDefault = nullptr;
    std::unique_ptr<CProjectWizardLanguageModel> m_pModel;
};
