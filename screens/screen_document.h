#pragma once
// What screens, controls, themes and language tables read of the project they belong to. The
// project document implements it; tests hand a fake. Nothing finds a document by itself: a screen
// is handed its document when it is made (its controls reach it through their screen), and every
// other model is handed the document it works for. A document outlives what it was handed to,
// which only reads what it offers unless a member says otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSessionVarList;
class CLanguageMapList;
class CVYXLanguageMap;
class CThemeList;
class CPreferences;
class CVYXScreenBase;

class IScreenDocument {
public:
    virtual ~IScreenDocument() = default;

    // The project's session variables, the built-in path variables and the default ones; screens
    // expand their texts with it and may set variables in it.
    virtual CSessionVarList& GetSessionVarList() = 0;
    // The languages the program knows ("\Languages\language_map.xml").
    virtual CLanguageMapList& GetLanguageMapList() = 0;
    // The project's languages, exactly one of them the default.
    virtual std::vector<std::unique_ptr<CVYXLanguageMap>>& GetProjectLanguages() = 0;
    // The language the designer shows the project's screens in; null when none is kept.
    virtual const CVYXLanguageMap* GetDesignLanguage() const = 0;
    // The named screen themes; null until themes are loaded.
    virtual CThemeList* GetThemeList() = 0;
    // The program folder (no trailing separator) followed by "\Themes".
    virtual std::string GetThemesFolder() const = 0;
    // The user's own themes folder (native form): the only one new themes are written to and
    // themes are deleted from; the program's themes are read-only defaults. Empty when unknown.
    virtual std::string GetUserThemesFolder() const = 0;
    // The environment's preferences; null when none are loaded.
    virtual CPreferences* GetPreferences() = 0;
    // The folder of the running program's data files, without a trailing separator.
    virtual std::string GetProgramFolder() const = 0;
    // The user's own screen gallery (native path): written by Add to Gallery and searched before
    // the gallery the program ships, which is never written.
    virtual std::string GetUserScreensFolder() const = 0;
    // The folder of the project file (native form), from which the project's relative paths are
    // read, in the build and in the windows alike; empty for a project never saved.
    virtual std::string GetProjectFolder() const = 0;
    // True while a build runs; a screen's binary form then writes zeros for its designer state.
    virtual bool IsBuildRunning() const = 0;
    // The project data's "Theme" (default "Ravolin Default").
    virtual std::string GetProjectThemeName() const = 0;
    virtual void SetProjectThemeName(const std::string& name) = 0;
    // Every screen of the project: the client data's screen lists first, then the server file
    // data's, each list and each screen in list order.
    virtual void ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit) = 0;
};
