/*
 * Both copies go through one helper and differ only in source and extension: the base "out/setup"
 * gives "out/setup.ts2" and "out/setup.ts3".
 */
#include "builder/server_file_copies.h"

#include "builder/build_log.h"
#include "foundation/atomic_file.h"
#include "foundation/native_path.h"

namespace {

int32_t CopyServerFile(IBuildLog& log, const std::string& source,
                       const std::string& destination, const std::string& name)
{
    log.LogLine("Copying server file " + name);
    std::string error;
    // Paths are turned into native form only here, so callers pass them as stored. The error text
    // is filled by the copy and ends up in the log entry.
    if (CopyFileAtomic(ToNativePath(source), ToNativePath(destination), &error))
        return 0;
    log.AddError(kServerFileCopyFailed, "Failed to server file " + name + ": " + error);
    return kServerFileCopyFailed;
}

} // namespace

int32_t CopyServerFileTs2(IBuildLog& log, const std::string& clientDataFile,
                          const std::string& serverBase)
{
    return CopyServerFile(log, clientDataFile, serverBase + ".ts2", "ts2");
}

int32_t CopyServerFileTs3(IBuildLog& log, const std::string& clientExecutable,
                          const std::string& serverBase)
{
    return CopyServerFile(log, clientExecutable, serverBase + ".ts3", "ts3");
}
