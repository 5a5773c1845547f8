#pragma once
// The window that shows the wizard's sheet. The driver hands it the sheet's shared state, the
// answers its pages edit and the template list for the template page; the window walks the pages
// with a CProjectWizardNavigator. Tests answer in its place.
#include "project/project_template_data.h"
#include "settings/project_wizard_answers.h"
#include "settings/project_wizard_sheet.h"

#include <memory>
#include <vector>

class CDesignDoc;

using ProjectTemplateList = std::vector<std::unique_ptr<CProjectTemplateData>>;

class IProjectWizardSheetView {
public:
    virtual ~IProjectWizardSheetView() = default;

    // Shows the sheet over the document modally from its first page; true when it ended by Finish.
    virtual bool DoModal(CDesignDoc& doc, CProjectWizardSheet& sheet, CProjectWizardAnswers& answers,
                         const ProjectTemplateList& templates) = 0;
};
