/*
 * Checks that both paths name regular files, then hands the replacement to CPeResourceWriter,
 * which reports through the same error text. Clearing that text first keeps an earlier failure
 * from showing after a later success.
 */
#include "builder/manifest_writer.h"

#include "foundation/native_path.h"
#include "foundation/pe_resource_writer.h"

#include <system_error>

bool CManifestWriter::InsertManifest(const std::string& executable, const std::string& manifest)
{
    m_strLastError.clear();
    std::filesystem::path exePath = ToNativePath(executable);
    std::filesystem::path manifestPath = ToNativePath(manifest);
    std::error_code ec;
    // The executable is tested first, so it is the one named when both are missing.
    for (const std::filesystem::path& path : {exePath, manifestPath}) {
        if (!std::filesystem::is_regular_file(path, ec)) {
            m_strLastError = "No such file: " + path.string();
            return false;
        }
    }
    return CPeResourceWriter::ReplaceManifestInFile(exePath, manifestPath, &m_strLastError);
}
