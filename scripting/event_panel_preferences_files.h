#pragma once
// Which "_codeprefs.xml" the event script panels use. They keep their own settings apart from the
// script tabs' file: the per-user copy "Data/_codeprefs.xml" below the settings folder once it
// exists, else the one shipped in the program's "Data" folder, which is never written.
#include <filesystem>

struct SEventPanelPreferencesFiles {
    std::filesystem::path m_Read;
    // Empty when the settings folder is unknown: nothing is written then.
    std::filesystem::path m_Write;
};

SEventPanelPreferencesFiles EventPanelPreferencesFiles(const std::filesystem::path& settingsFolder,
                                                       const std::filesystem::path& installFolder);
