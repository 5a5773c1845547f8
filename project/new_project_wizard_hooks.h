#pragma once
// The new-project wizard as the application reaches it: the list of project templates and the
// wizard itself, which opens its template project through
// CDesignDoc::LoadProjectWithProgress(path, true). The project settings subsystem installs the
// real wizard; until then there are no templates and the wizard creates nothing.
#include "foundation/scoped_service.h"

#include <memory>
#include <vector>

class CProjectTemplateData;

class INewProjectWizard {
public:
    virtual ~INewProjectWizard() = default;

    // Replaces the list with the templates of the program's "\Templates\" folder.
    virtual void LoadTemplates(std::vector<std::unique_ptr<CProjectTemplateData>>& templates) = 0;
    // Runs the wizard: 1 when it ended without Finish (the document is untouched), 0 after Finish,
    // also when the template could not be opened (the document is then a new untitled project).
    // parent: the owner window's native handle, or null.
    virtual int Run(void* parent) = 0;
};

// The wizard in force; never null.
INewProjectWizard& NewProjectWizard();
// Installs the wizard (nullptr restores the one that creates nothing). The caller keeps ownership.
void SetNewProjectWizard(INewProjectWizard* wizard);

template <>
struct ServiceSeam<INewProjectWizard> {
    static INewProjectWizard* Installed() { return &NewProjectWizard(); }
    static void Install(INewProjectWizard* service) { SetNewProjectWizard(service); }
};
