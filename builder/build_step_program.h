#pragma once
// Runs the program of one of the build's own steps (pre-build, post-build) and logs it.
#include <string>

class IBuildLog;

// Logs "Running <step> program: <program>" and starts it with its arguments, waiting for it when
// asked. A build cancelled while it waits ends the program and everything it started.
void RunBuildStepProgram(IBuildLog& log, const std::string& step, const std::string& program,
                         const std::string& arguments, bool wait);
