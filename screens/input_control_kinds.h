#pragma once
// Registers the button (1), combo box (4), edit field (6) and check box (10) with the control
// factory, so that screens make them by type code. Start-up calls it once, as tests do; calling
// it again changes nothing.
void RegisterInputControlKinds();
