#pragma once
// Registers the script editor's page of the "Screen Properties" sheet: the Actions page of every
// screen kind, with the screen's event scripts and control constants.
void RegisterScriptingPages();
