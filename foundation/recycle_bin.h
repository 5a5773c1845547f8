#pragma once
// Moves a file into the user's trash (the freedesktop.org home trash below $XDG_DATA_HOME, default
// ~/.local/share/Trash), where desktop file managers can restore it. Files on another file system
// than the trash are not moved: the call fails and the file stays where it is.
#include <string>

bool MoveToRecycleBin(const std::string& path, std::string* error = nullptr);
