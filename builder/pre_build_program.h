#pragma once
// The program the build settings name to run before the build. It is started from an argument
// vector (the program path, then its command line split with the Windows quoting rules), never
// through a shell, so nothing in the settings can change what is run. With PreBuildWait the
// build waits for it, pumping the build's messages meanwhile. Whether it started or how it
// ended does not stop the build: the checks have already made sure that the program exists.
class IBuildLog;
class CRVBuildData;

// Runs the program when one is set and returns true; false, and nothing run or logged, when the
// settings name none. The caller reads the pre-build constants file only after a program ran.
bool RunPreBuildProgram(IBuildLog& log, const CRVBuildData& buildData);
