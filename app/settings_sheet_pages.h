#pragma once
// Tells the main frame's settings sheets which pages they have: each windows library registers
// its own; the session variable and key dialogs of the builder are handed to the settings pages.
void RegisterSettingsSheetPages();
