#pragma once
// The design environment as main() starts it: its windows, or, in a build made without them
// (the sanitizer tree builds only the core), a clear refusal.
#include "builder/app_command_line.h"

// Runs the design environment for `commandLine`; returns the process's exit status.
int RunGuiSession(const CAppCommandLine& commandLine, int argc, char** argv);
