/*
 * Declares a page that adds only a constructor to its base.
 */
#pragma once
// The installer/patch download-method page.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardPatchLocation : public CProjectWizardPage {
public:
    explicit CProjectWizardPatchLocation(CProjectWizardDlg* wizard);
};
