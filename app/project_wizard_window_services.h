#pragma once
// What the new-project wizard's window takes from the windows of other subsystems, joined here:
// the upload test dialog of the publish windows and the screen painter of the screen windows.
#include "settings/ui/project_wizard_services.h"

SProjectWizardServices ProjectWizardWindowServices();
