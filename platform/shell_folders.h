#pragma once
// The user's and the system's folders on Linux, from the XDG base directories and the XDG user
// folders. Paths are native, without a trailing slash; empty when they cannot be found.
#include <string>
#include <string_view>

// $HOME, else the home folder of the effective user's account.
std::string GetHomeFolderPath();
// $XDG_CONFIG_HOME, else ~/.config.
std::string GetXdgConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::string GetXdgDataHome();
// The first folder of $XDG_CONFIG_DIRS, else /etc/xdg.
std::string GetXdgConfigDir();
// A user folder of user-dirs.dirs ("DESKTOP", "DOCUMENTS", ...), else fallback below the home
// folder (an empty fallback means the home folder itself).
std::string GetXdgUserDir(std::string_view name, std::string_view fallback);
// $TMPDIR, else /tmp.
std::string GetTempFolderPath();
