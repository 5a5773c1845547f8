#pragma once
// Whether a path names an existing file or folder, symbolic links followed. A path that cannot
// be examined, an empty one among them, names neither; nothing throws.
#include <filesystem>
#include <string_view>

// A regular file.
bool FileExists(const std::filesystem::path& native);
bool FolderExists(const std::filesystem::path& native);

// The same for a stored path (foundation/native_path.h).
bool StoredFileExists(std::string_view stored);
bool StoredFolderExists(std::string_view stored);
