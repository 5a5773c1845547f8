#pragma once
// The program the build settings name to run after a build that no step stopped. Like the
// program before the build it starts from an argument vector (the program path, then its command
// line split with the Windows quoting rules), never through a shell; with PostBuildWait the build
// waits for it, pumping the build's messages meanwhile. How it ends changes nothing.
class IBuildLog;
class CRVBuildData;

// Runs the program when one is set; nothing is run or logged when the settings name none.
void RunPostBuildProgram(IBuildLog& log, const CRVBuildData& buildData);
