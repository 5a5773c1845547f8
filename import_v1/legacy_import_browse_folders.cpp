/*
 * Looks up and stores the last used folder of each Browse button, with KeyOf giving the same
 * profile key to both directions.
 */
#include "import_v1/legacy_import_browse_folders.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"

#include <filesystem>

namespace {

constexpr const char* kSection = "Defaults";
constexpr const char* kNone = "NONE";

} // namespace

const char* CLegacyImportBrowseFolders::KeyOf(EBrowse browse)
{
    switch (browse) {
    case ClientProject: return "LastRV10ProjFileOpenDir";
    case ServerFile: return "LastRV10ServerFileOpenDir";
    default: return "LastFileOpenDir";
    }
}

std::string CLegacyImportBrowseFolders::StartFolder(EBrowse browse, const std::string& projectsFolder)
{
    std::string folder = AppContext().GetProfileString(kSection, KeyOf(browse), kNone);
    // Only the missing-key default brings in the projects folder; a stored empty text gives no
    // start folder, even for the output project.
    if (folder == kNone)
        folder = browse == OutputProject ? projectsFolder : std::string();
    if (folder.empty())
        return {};
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    const std::filesystem::path native = ToNativePath(folder);
    return std::filesystem::exists(native, ec) ? native.string() : std::string();
}

void CLegacyImportBrowseFolders::Remember(EBrowse browse, const std::string& chosenPath)
{
    const std::string folder = std::filesystem::path(chosenPath).parent_path().string();
    if (!folder.empty())
        AppContext().WriteProfileString(kSection, KeyOf(browse), folder);
}
