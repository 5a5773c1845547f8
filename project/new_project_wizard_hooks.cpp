/*
 * Holds the one wizard the application reaches, which starts as a built-in one that creates
 * nothing, so callers need no null test.
 */
#include "project/new_project_wizard_hooks.h"

#include "project/project_template_data.h"

namespace {

class CNoWizard final : public INewProjectWizard {
public:
    void LoadTemplates(std::vector<std::unique_ptr<CProjectTemplateData>>& templates) override
    {
        // Drops templates an earlier wizard may have left.
        templates.clear();
    }
    // Nothing was finished, so the caller leaves the document alone.
    int Run(void*) override { return 1; }
};

CNoWizard g_noWizard;
INewProjectWizard* g_wizard = &g_noWizard;

} // namespace

INewProjectWizard& NewProjectWizard() { return *g_wizard; }

void SetNewProjectWizard(INewProjectWizard* wizard) { g_wizard = wizard ? wizard : &g_noWizard; }
