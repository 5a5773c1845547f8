#pragma once
// Naming the project theme's images when a screen takes a style of its own. Paths are native; a
// relative image name counts from the program folder.
#include <string>

class CStyleData;

class CStyleThemeImages {
public:
    // Each of the three image names that is not empty, names no existing file (a relative name
    // counting from the program folder) and is a bare file name becomes a path in the theme
    // folder, so that a screen keeps the images of the theme it leaves.
    static void NameThemeImages(CStyleData& style, const std::string& programFolder,
                                const std::string& themeFolder);
};
