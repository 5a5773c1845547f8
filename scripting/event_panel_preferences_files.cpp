/*
 * Chooses the file to read and the file to write separately.
 */
#include "scripting/event_panel_preferences_files.h"

#include <system_error>

SEventPanelPreferencesFiles EventPanelPreferencesFiles(const std::filesystem::path& settingsFolder,
                                                       const std::filesystem::path& installFolder)
{
    SEventPanelPreferencesFiles files;
    files.m_Read = installFolder / "Data" / "_codeprefs.xml";
    if (settingsFolder.empty())
        return files;
    files.m_Write = settingsFolder / "Data" / "_codeprefs.xml";
    std::error_code error;
    // The error_code overload returns false on a failed lookup instead of throwing, so reading
    // stays with the installed file.
    if (std::filesystem::is_regular_file(files.m_Write, error))
        files.m_Read = files.m_Write;
    return files;
}
