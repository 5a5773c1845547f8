#include "builder/server_file_copies.h"

#include "builder/project_builder.h"
#include "foundation/atomic_file.h"
#include "foundation/native_path.h"

namespace {

int32_t CopyServerFile(CProjectBuilder& builder, const std::string& source,
                       const std::string& destination, const std::string& name)
{
    builder.LogLine("Copying server file " + name);
    std::string error;
    if (CopyFileAtomic(ToNativePath(source), ToNativePath(destination), &error))
        return 0;
    builder.AddError(kServerFileCopyFailed, "Failed to server file " + name + ": " + error);
    return kServerFileCopyFailed;
}

} // namespace

int32_t CopyServerFileTs2(CProjectBuilder& builder, const std::string& clientDataFile,
                          const std::string& serverBase)
{
    return CopyServerFile(builder, clientDataFile, serverBase + ".ts2", "ts2");
}

int32_t CopyServerFileTs3(CProjectBuilder& builder, const std::string& clientExecutable,
                          const std::string& serverBase)
{
    return CopyServerFile(builder, clientExecutable, serverBase + ".ts3", "ts3");
}
