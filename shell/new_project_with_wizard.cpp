#include "shell/new_project_with_wizard.h"

#include "project/design_doc.h"
#include "project/new_project_wizard_hooks.h"

bool CNewProjectWithWizard::Run(CDesignDoc& doc, INewProjectWizard& wizard, void* parent)
{
    if (!doc.Environment().Preferences().m_bShowProjWizard)
        return false;
    if (wizard.Run(parent) == 1)
        return false;
    TidyUp(doc);
    return true;
}

void CNewProjectWithWizard::TidyUp(CDesignDoc& doc)
{
    // The server data's fail rule stays as the template set it.
    // An empty path keeps the project untitled: a path of "Untitled" would make Save write a
    // file of that name in whatever folder the program runs in.
    doc.SetPathName("", false);
    doc.Languages().RefreshScreenLanguageTexts();
    doc.ClearUndo();
    doc.SaveCheckpoint();
    doc.ClearRedo();
    doc.SetModifiedFlag(true);
}
