#pragma once
// The command-line build ("/BUILD"): one unattended build of the project the command line names,
// logged to the console and the log file it names, with every message box of the build going to
// that log. Runs without any window.
#include <cstdint>

class CAppCommandLine;

// Runs the build and returns its result: 0, or the code of the error that stopped it.
int32_t RunUnattendedBuild(const CAppCommandLine& commandLine);

// The process exit status for a build result. A status keeps only 8 bits, and a failure must
// never read as success: 0 for 0, otherwise the code's low 8 bits, or 255 when those are 0
// (1024, "Output folder cannot be empty.", would otherwise exit with 0).
int ExitStatusOfBuild(int32_t result);
