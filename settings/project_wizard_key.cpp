/*
 * Makes the wizard's encryption key from a newly generated GUID's text.
 */
#include "settings/project_wizard_key.h"

#include "foundation/guid_generator.h"

std::string CProjectWizardKey::GenerateKey() { return CGuidGenerator().NewGuidText(); }
