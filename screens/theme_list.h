#pragma once
// Every screen theme the environment knows, loaded from the themes folder and the additional
// themes folders: applying a theme to the project's screens, resolving style image names in the
// project theme's folder, and saving, adding and deleting themes on disk.
//
// Theme names become folder names. A name is used as one only when it is a single plain folder
// name (no separator of either kind, no "..") whose folder lies directly in the user's themes
// folder, and a theme's folder is deleted only when it lies directly in that folder, without
// following a symbolic link out of it: nothing outside a theme's own folder is ever removed, and
// the themes installed with the program are never written or deleted.
#include "screens/vyx_theme_data.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CVYXScreenBase;
class IScreenDocument;

class CThemeList {
public:
    CThemeList() = default;
    CThemeList(const CThemeList&) = delete;
    CThemeList& operator=(const CThemeList&) = delete;
    virtual ~CThemeList();

    // The program's themes folder and the user's own (stored or native form; empty: unknown), which
    // saving, adding and deleting go by.
    void SetFolders(const std::string& programThemes, const std::string& userThemes);

    void DeleteAllThemes();
    // Empties the list and loads every "*.xml" theme file in the folders (stored or native paths)
    // and below them, folder by folder. A theme loaded later replaces an earlier one of its name;
    // only the first theme with a nonzero "IsDefault" is the default. Always true.
    bool LoadThemes(const std::vector<std::string>& folders);
    // The first theme of exactly that name, or null.
    CVYXThemeData* FindTheme(const std::string& name) const;
    const std::vector<std::unique_ptr<CVYXThemeData>>& GetThemes() const { return m_Themes; }

    // Applies the named theme (the document's project theme when name is empty) to every screen
    // of the document that does not override it. A name that matches no theme makes "Ravolin
    // Default" the project theme; when that is missing too, an error is shown and nothing changes.
    void ApplyProjectTheme(IScreenDocument& document, const std::string& name);
    // Copies the theme's style (when theme is null, the project theme's of the screen's document)
    // into the screen, unless the screen is null or overrides the project theme. Style images are
    // not reloaded.
    void ApplyThemeToScreen(CVYXScreenBase* screen, const CVYXThemeData* theme);
    // The path of a style image in the document's project theme's folder when the screen does not
    // override the theme and the file exists there; otherwise fileName unchanged.
    std::string GetThemeFilePath(const IScreenDocument& document, const std::string& fileName,
                                 bool bOverrideProjTheme) const;

    // Writes the theme file atomically. False, with the error text, when the theme is null, its
    // folder is missing or the file cannot be written.
    bool SaveTheme(CVYXThemeData* theme);
    // A new theme named newName as a copy of source, in a new folder of the themes folder with a
    // copy of the source folder's files; appended on success.
    bool AddTheme(CVYXThemeData* source, const std::string& newName);
    // A new theme named newName from a style whose image fields hold full paths; the images are
    // copied into the new theme's folder and named there by file name alone. Appended on success.
    bool AddThemeFromScreen(const CStyleData* style, const std::string& newName);
    // Removes the theme from the list and deletes its folder's files and the folder. False, with
    // the error text, when the folder was not removed because it is not a theme folder of its own
    // (the theme is still removed from the list); true otherwise, also for a null theme.
    bool DeleteTheme(CVYXThemeData* theme);

    // The text of the last failure of SaveTheme, AddTheme, AddThemeFromScreen or DeleteTheme.
    std::string GetErrorText() const { return m_strError; }

    // A theme of the user's own themes folder, which may be edited and removed; the program's
    // themes and those of other folders are read-only.
    bool IsUserTheme(const CVYXThemeData* theme) const;
    // True when a theme of that name is loaded or a file or folder of that name lies in the
    // program's themes folder or, when counted, the user's (an empty name names the folder
    // itself).
    bool IsThemeNameTaken(const std::string& name, bool bCountUserFolder = true) const;

    // True when name can be a theme folder's name (IsSafeFileName).
    static bool IsValidThemeName(const std::string& name);

private:
    void LoadThemeFile(const std::string& path, bool& bDefaultSeen);
    void AppendReplacingName(std::unique_ptr<CVYXThemeData> theme);
    bool MakeThemeFolder(const std::string& newName, const CVYXThemeData* source,
                         std::filesystem::path& folder, std::filesystem::path& file);
    bool CopyStyleImages(const CStyleData& source, CVYXThemeData& theme);
    bool IsDeletableFolder(const std::filesystem::path& native) const;
    bool AppendSaved(std::unique_ptr<CVYXThemeData> theme);

    std::filesystem::path ProgramThemesFolder() const;
    std::filesystem::path UserThemesFolder() const;

    std::string m_strProgramThemes;
    std::string m_strUserThemes;
    std::vector<std::unique_ptr<CVYXThemeData>> m_Themes;
    std::string m_strError;
};
