/*
 * Makes the key from the text of a newly generated GUID.
 */
#include "settings/project_wizard_session_variables.h"

#include "foundation/guid_generator.h"

std::string CProjectWizardSessionVariables::GenerateKey() { return CGuidGenerator().NewGuidText(); }
