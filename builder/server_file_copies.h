#pragma once
// The server files ".ts2" and ".ts3": byte-for-byte copies of the client data file and of the
// finished client executable, which a client fetches when its own copy must be replaced. Each
// copy replaces the file at the server base plus its extension atomically; 0, or 1011 with its
// error logged.
#include <cstdint>
#include <string>

class IBuildLog;

constexpr int32_t kServerFileCopyFailed = 1011;

// clientDataFile: the client data file; serverBase: output folder and server file name.
int32_t CopyServerFileTs2(IBuildLog& log, const std::string& clientDataFile,
                          const std::string& serverBase);
// clientExecutable: the client executable after stamping, compression and signing.
int32_t CopyServerFileTs3(IBuildLog& log, const std::string& clientExecutable,
                          const std::string& serverBase);
