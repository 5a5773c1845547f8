#pragma once
// A sheet window for tests: it walks the pages as a person would, from the first page pressing
// Next until the summary, letting the test type its answers on each page as it is shown, and
// then presses Finish (or Cancel on a chosen page).
#include "settings/project_wizard_navigator.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_sheet_view.h"

#include <functional>
#include <vector>

class CScriptedSheetView final : public IProjectWizardSheetView {
public:
    // Called on each page after it is shown, before Next.
    using PageAnswers = std::function<void(int page, CProjectWizardAnswers&, const ProjectTemplateList&)>;

    bool DoModal(CDesignDoc&, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                 const ProjectTemplateList& templates) override
    {
        ++m_nShown;
        m_aRoad.clear();
        CProjectWizardNavigator navigator(sheet, answers);
        int page = kPageGeneralInfo;
        for (int guard = 0; guard < 40; ++guard) {
            m_aRoad.push_back(page);
            navigator.OnShowPage(page);
            if (m_answer)
                m_answer(page, answers, templates);
            if (page == m_nCancelOn)
                return false;
            if (page == kPageFinished)
                return true;
            SWizardCheckFailure failure;
            int next = navigator.Next(page, {}, &failure);
            if (next <= 0) {
                m_aRefusals.push_back(failure.message);
                return false;
            }
            page = next;
        }
        return false;
    }

    PageAnswers m_answer;
    int m_nCancelOn = 0;
    int m_nShown = 0;
    std::vector<int> m_aRoad;
    std::vector<std::string> m_aRefusals;
};
