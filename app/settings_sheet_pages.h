#pragma once
// Tells the main frame's settings sheets which pages they have: the shell does not link the
// subsystems whose windows they are.
void RegisterSettingsSheetPages();
