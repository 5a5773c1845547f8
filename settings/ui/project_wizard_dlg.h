#pragma once
// The "Project Wizard" window: a wizard over the sheet's state and the answers of one run, with
// its 25 pages in one page area of fixed size. Next runs the navigator's checks (a refusal shows
// its message, focuses its box and keeps the page), Back retraces the page history, every showing
// applies the page's showing rules and refills its controls, and Help and F1 show the page's
// help topic.
#include "settings/project_wizard_navigator.h"
#include "settings/project_wizard_sheet_view.h"
#include "settings/ui/project_wizard_services.h"

#include <map>
#include <wx/wizard.h>

class CProjectWizardPage;

class CProjectWizardDlg : public wxWizard {
public:
    static constexpr int kPageWidth = 470;
    static constexpr int kPageHeight = 380;

    // The pages read the program's languages, themes and screens from doc.
    CProjectWizardDlg(wxWindow* parent, CDesignDoc& doc, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                      const ProjectTemplateList& templates, const SProjectWizardServices& services);

    // Shows the wizard modally from the first page; true when it ended by Finish.
    bool Run();
    // Shows the first page without a modal loop (tests drive the window themselves).
    void Start();

    CDesignDoc& GetDocument() const { return m_doc; }
    CProjectWizardSheet& GetSheet() { return m_sheet; }
    CProjectWizardAnswers& GetAnswers() { return m_answers; }
    CProjectWizardNavigator& GetNavigator() { return m_navigator; }
    const ProjectTemplateList& GetTemplates() const { return m_templates; }
    const SProjectWizardServices& GetServices() const { return m_services; }
    CProjectWizardPage* FindPage(int page) const;
    CProjectWizardPage* GetShownPage() const;
    // The help topic of the page shown.
    std::string GetHelpKey() const;

    // The side picture ("Data\projw.jpi" of the program folder) scaled to the height; empty when
    // the file is missing or unreadable.
    static wxBitmap LoadSideImage(int height);

private:
    void CreatePages();
    void OnBeforePageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CDesignDoc& m_doc;
    CProjectWizardSheet& m_sheet;
    CProjectWizardAnswers& m_answers;
    const ProjectTemplateList& m_templates;
    SProjectWizardServices m_services;
    CProjectWizardNavigator m_navigator;
    std::map<int, CProjectWizardPage*> m_pages;
};
