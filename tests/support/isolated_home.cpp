/*
 * Gives the process a new HOME and XDG folders by overwriting its environment, so it must run
 * before code that reads those variables.
 */
#include "tests/support/isolated_home.h"

#include <cstdlib>

CIsolatedHome::CIsolatedHome()
{
    const std::filesystem::path home = m_folder.Path() / "home";
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    UseXdgFoldersBelow(m_folder.Path() / "xdg");
}

void CIsolatedHome::UseXdgFoldersBelow(const std::filesystem::path& folder)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const std::filesystem::path path = folder / name;
        // Passing ec keeps a failed removal or creation from throwing, so the variable is set
        // either way.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
        ::setenv(name, path.c_str(), 1);
    }
}
