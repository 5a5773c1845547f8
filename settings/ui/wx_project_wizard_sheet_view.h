#pragma once
// The new-project wizard's window as the driver shows it: each run opens a "Project Wizard"
// window over the main window (or the parent given) and walks its pages.
#include "settings/project_wizard_sheet_view.h"
#include "settings/ui/project_wizard_services.h"

#include <functional>

class CProjectWizardDlg;
class wxWindow;

class CWxProjectWizardSheetView : public IProjectWizardSheetView {
public:
    using ParentOf = std::function<wxWindow*()>;

    CWxProjectWizardSheetView(ParentOf parent, SProjectWizardServices services);

    bool DoModal(CDesignDoc& doc, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                 const ProjectTemplateList& templates) override;

    // The window of the run in progress (null between runs), for tests.
    CProjectWizardDlg* GetWindow() const { return m_pWindow; }

private:
    ParentOf m_parent;
    SProjectWizardServices m_services;
    CProjectWizardDlg* m_pWindow = nullptr;
};
