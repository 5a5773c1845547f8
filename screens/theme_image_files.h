#pragma once
// A theme's image files. A style names its images by bare file names that lie in the theme's
// folder; the names are matched there with letter case ignored, as stored names often differ in
// case from the files. Paths are native.
#include <filesystem>
#include <string>

class CStyleData;

class CThemeImageFiles {
public:
    // True when both paths name the same folder: "." and ".." parts and trailing separators
    // dropped, symbolic links resolved as far as the paths exist, letter case kept (two names
    // that differ in case are two folders here).
    static bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);
    // True when the file's parent folder is that folder ("Foo2/a.png" is not in "Foo").
    static bool IsInFolder(const std::string& path, const std::string& folder);
    // Copies the file into the folder under its own name, replacing a file of that name; false
    // when the path names no file or it cannot be copied.
    static bool CopyIntoFolder(const std::filesystem::path& file, const std::filesystem::path& folder);
    // Each image name of the style that names a file in the folder (letter case ignored) becomes
    // that file's full path; the others stay as they are.
    static void ResolveInFolder(CStyleData& style, const std::string& folder);
};
