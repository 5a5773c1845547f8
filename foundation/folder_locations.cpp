/*
 * Maps Windows folder numbers to the XDG user folders and the home folder. The two
 * application-data getters go through the same switch and then trim trailing separators.
 */
#include "foundation/folder_locations.h"

#include "foundation/path_text.h"
#include "platform/shell_folders.h"

namespace {

// An unknown base folder stays empty, since appending to it would give a path at the root such as
// "/fonts".
std::string Below(const std::string& folder, const char* relative)
{
    return folder.empty() ? folder : folder + "/" + relative;
}

} // namespace

std::string GetSpecialFolderPath(int folder)
{
    switch (folder) {
    case kFolderDesktop:
    case kFolderDesktopDirectory:
        return GetXdgUserDir("DESKTOP", "Desktop");
    case kFolderDocuments:
        return GetXdgUserDir("DOCUMENTS", "");
    case kFolderPrograms:
        return Below(GetXdgDataHome(), "applications");
    case kFolderFonts:
        return Below(GetXdgDataHome(), "fonts");
    case kFolderAppData:
        return GetXdgConfigHome();
    case kFolderLocalAppData:
        return GetXdgDataHome();
    case kFolderCommonAppData:
        return GetXdgConfigDir();
    case kFolderProfile:
        return GetHomeFolderPath();
    // Numbers that have a constant but no case, such as kFolderProgramFiles, end here with the
    // unknown ones.
    default:
        return {};
    }
}

std::string GetAppDataFolder()
{
    return WithoutTrailingSeparatorsKeepRoot(GetSpecialFolderPath(kFolderAppData));
}

std::string GetCommonAppDataFolder()
{
    return WithoutTrailingSeparatorsKeepRoot(GetSpecialFolderPath(kFolderCommonAppData));
}
