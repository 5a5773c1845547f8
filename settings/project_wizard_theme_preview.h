#pragma once
// The theme page's preview screen: its own copy of the welcome screen, never part of the project,
// styled with the theme being looked at. Its style images are pinned to that theme's folder, so
// the preview shows the theme's pictures whatever theme the project has.
#include <memory>
#include <string>

class CThemeList;
class IScreenDocument;
class CVYXScreenBase;
class CVYXThemeData;

class CProjectWizardThemePreview {
public:
    // The welcome screen of the screens folder (stored form), made for the document; null when it
    // cannot be read.
    static std::unique_ptr<CVYXScreenBase> LoadWelcome(IScreenDocument& document, const std::string& screensFolder);
    // Side banner, the theme's style, and its images as full paths in the theme's folder.
    static void ApplyTheme(CVYXScreenBase& screen, CThemeList& themes, const CVYXThemeData& theme);
};
