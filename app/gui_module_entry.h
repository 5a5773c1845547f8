#pragma once
// The design environment's module ("ravolin-gui.so"): the windows and the toolkit live there, so
// that a build, which never opens a window, maps neither. The program opens the module only for a
// run that opens the design environment and calls its one entry point.
#include "builder/app_command_line.h"

// The module's file name, beside the program or in the installed library folder.
inline constexpr char kGuiModuleFileName[] = "ravolin-gui.so";
// The entry point's name, as dlsym finds it.
inline constexpr char kGuiModuleEntryName[] = "RavolinRunGuiSession";

// Runs the design environment for commandLine; returns the process's exit status.
extern "C" int RavolinRunGuiSession(const CAppCommandLine* commandLine, int argc, char** argv);
using GuiModuleEntry = decltype(&RavolinRunGuiSession);
