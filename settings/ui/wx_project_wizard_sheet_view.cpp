/*
 * Runs the wizard window for its caller: each DoModal builds a fresh window on the stack, runs it
 * and returns whether it finished.
 */
#include "settings/ui/wx_project_wizard_sheet_view.h"

#include "settings/ui/project_wizard_dlg.h"

CWxProjectWizardSheetView::CWxProjectWizardSheetView(ParentOf parent, SProjectWizardServices services)
    : m_parent(std::move(parent)), m_services(std::move(services))
{
}

bool CWxProjectWizardSheetView::DoModal(CDesignDoc& doc, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                                        const ProjectTemplateList& templates)
{
    // The parent is asked for at each run, not stored; without a callback the window has no
    // parent.
    CProjectWizardDlg window(m_parent ? m_parent() : nullptr, doc, sheet, answers, templates, m_services);
    m_pWindow = &window;
    const bool finished = window.Run();
    // The window is a local that ends with this call, so the pointer is cleared before returning.
    m_pWindow = nullptr;
    return finished;
}
