#pragma once
// The image names of a style and the folder of a theme: whether a chosen file already lies in the
// theme's folder, copying it there, and naming the project theme's images when a screen takes a
// style of its own. Paths are native; a relative image name counts from the program folder.
#include <string>

class CStyleData;

class CStyleThemeImages {
public:
    // True when the file's parent folder is the theme folder itself, compared part by part
    // ("Foo2/a.png" is not in "Foo"), letter case ignored.
    static bool IsInThemeFolder(const std::string& path, const std::string& themeFolder);
    // Copies the file into the theme folder under its own name, replacing a file of that name;
    // false when it cannot be copied.
    static bool CopyIntoThemeFolder(const std::string& path, const std::string& themeFolder);

    // The style as a picture shows it apart from its theme: each image name found in the theme
    // folder (letter case ignored) becomes that file's full path.
    static void ResolveInFolder(CStyleData& style, const std::string& themeFolder);

    // Each of the three image names that is not empty, names no existing file (a relative name
    // counting from the program folder) and is a bare file name becomes a path in the theme
    // folder, so that a screen keeps the images of the theme it leaves.
    static void NameThemeImages(CStyleData& style, const std::string& programFolder,
                                const std::string& themeFolder);
};
