#pragma once
// Font files this program uses without installing them: fontconfig's application fonts. Every
// later font lookup of this process (FindInstalledFont, the windows' text measuring and painting)
// sees them. Fontconfig can only drop all application fonts at once, so this list remembers the
// files it added and removing one adds the others back.
#include <functional>
#include <string>

// Adds a font file (any format FreeType reads) to this process's fonts; false when fontconfig
// takes no font from it.
bool AddApplicationFontFile(const std::string& path);
// Removes a file added by AddApplicationFontFile; false when it was not added.
bool RemoveApplicationFontFile(const std::string& path);

// Called after every change of the application fonts, so that a toolkit that keeps its own copy
// of the font list (the windows' text layout) reads it again. Empty by default.
void SetApplicationFontsChangedHook(std::function<void()> hook);
