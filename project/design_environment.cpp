/*
 * Sets up the surroundings a project document works in, all within the constructor. The folder and
 * file names are worked out first, and the loaders that follow take their paths from them. The
 * theme search also depends on the preferences, which name additional folders. The static folder
 * helpers turn the system's folders into texts without trailing separators, where an empty text
 * means that the folder is unknown.
 */
#include "project/design_environment.h"

#include "foundation/app_context.h"
#include "foundation/create_folder_tree.h"
#include "foundation/folder_locations.h"
#include "foundation/notifier.h"
#include "foundation/path_text.h"
#include "foundation/text_trim.h"
#include "foundation/version_string.h"

#include <cstdio>

namespace {

// The program's own version in the four-part form project files carry.
std::string ProgramVersion()
{
    std::vector<int> parts = ParseVersionString(RV_VERSION);
    parts.resize(4, 0);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

// Folders separated by ";": each piece before a ";" trimmed, the piece after the last one as it is.
std::vector<std::string> SplitThemeFolders(const std::string& text)
{
    std::vector<std::string> folders;
    if (text.empty())
        return folders;
    size_t start = 0;
    // Each round starts just behind the last semicolon. "A ; B" gives "A" and " B", the second
    // with its space.
    for (size_t semicolon; (semicolon = text.find(';', start)) != std::string::npos;
         start = semicolon + 1)
        folders.emplace_back(
            TrimSpacesAndTabs(std::string_view(text).substr(start, semicolon - start)));
    // This piece is added even when it is empty, so "A;" gives "A" and an empty text.
    folders.push_back(text.substr(start));
    return folders;
}

} // namespace

// CGlobalVarNames needs a path when it is made, but the program folder is not known yet. It starts
// with an empty one and is replaced in the body.
CDesignEnvironment::CDesignEnvironment() : m_GlobalVarNames(std::string())
{
    // This has to stay first: every path used below comes from m_Folders or is built on its
    // program folder.
    FillFolderTexts();
    m_GlobalVarNames = CGlobalVarNames(m_Folders.m_strProgramFolder + "\\Data\\_globalvars.xml");
    m_HelpTopics.Load(m_Folders.m_strHelpMapFile, "Ravolin.chm", m_Folders.m_strHelpFile);
    // The preferences must be loaded before LoadThemes, which reads the additional theme folders
    // from them.
    m_Preferences.Load();
    LoadThemes();
    LoadActionTemplates();
    LoadLanguageMap();
    m_Plugins.Scan(m_Folders.m_strPluginsFolder);
    m_CodeTemplates.Load(m_Folders.m_strCodeTemplatesFile);
}

void CDesignEnvironment::FillFolderTexts()
{
    SProgramFolders& f = m_Folders;
    // Trailing separators go because the names below are appended with a leading backslash of
    // their own.
    f.m_strProgramFolder = WithoutTrailingSeparatorsKeepRoot(AppContext().GetInstallFolder());
    f.m_strProgramVersion = ProgramVersion();
    f.m_strThemesFolder = f.m_strProgramFolder + "\\Themes";
    // This text and the one for the languages are empty when the local data folder is unknown;
    // LoadThemes and LoadLanguageMap test for that before they use them.
    f.m_strUserThemesFolder = UserLocalDataFolder("Themes");
    f.m_strUserLanguagesFolder = UserLocalDataFolder("Languages");
    f.m_strHelpFile = f.m_strProgramFolder + "\\Docs\\Ravolin.chm";
    f.m_strScreensFolder = f.m_strProgramFolder + "\\Screens";
    f.m_strDefaultScreensFile = f.m_strProgramFolder + "\\Data\\_DefaultScreens.xml";
    f.m_strHelpMapFile = f.m_strProgramFolder + "\\Data\\_help_map.xml";
    f.m_strUserDataFolder = GetAppDataFolder() + "\\Quillmere\\Ravolin\\3.0";
    f.m_strUserColumnFileA = f.m_strUserDataFolder + "\\_cols_arc.xml";
    f.m_strProgramColumnFileA = f.m_strProgramFolder + "\\Data\\_cols_arc.xml";
    f.m_strUserColumnFileB = f.m_strUserDataFolder + "\\_cols_ext.xml";
    f.m_strProgramColumnFileB = f.m_strProgramFolder + "\\Data\\_cols_ext.xml";
    f.m_strCodeTemplatesFile = f.m_strProgramFolder + "\\Data\\_code_templates.xml";
    f.m_strPluginsFolder = f.m_strProgramFolder + "\\Includes\\Plugins";
    f.m_strProjectWizardFolder = f.m_strProgramFolder + "\\Data\\Project Wizard";
}

void CDesignEnvironment::LoadThemes()
{
    std::vector<std::string> folders = SplitThemeFolders(m_Preferences.m_strAdditionalThemesFolder);
    // The shipped folder goes to the front. With additional folders "A;B" the search order is
    // shipped, A, B, then the user's own.
    folders.insert(folders.begin(), m_Folders.m_strThemesFolder);
    // The user's own themes come last, so that one of theirs replaces a shipped one of its name.
    if (!m_Folders.m_strUserThemesFolder.empty())
        folders.push_back(m_Folders.m_strUserThemesFolder);
    m_Themes.SetFolders(m_Folders.m_strThemesFolder, m_Folders.m_strUserThemesFolder);
    m_Themes.LoadThemes(folders);
}

void CDesignEnvironment::LoadActionTemplates()
{
    if (!m_ActionTemplates.LoadFolder(m_Folders.m_strProgramFolder + "\\Data\\Actions"))
        Notifier().Show("Error", "Failed to initialize action templates.");
}

void CDesignEnvironment::LoadLanguageMap()
{
    const std::string languages = m_Folders.m_strProgramFolder + "\\Languages";
    // Messages files are assigned only once the map has been read; without it there is nothing to
    // assign them to, and the error is shown instead.
    if (m_LanguageMaps.LoadMapFile(languages + "\\language_map.xml")) {
        // The user's own messages files come first, so that they only fill the languages the
        // installation has none for.
        if (!m_Folders.m_strUserLanguagesFolder.empty())
            m_LanguageMaps.AssignMessageFiles(m_Folders.m_strUserLanguagesFolder);
        m_LanguageMaps.AssignMessageFiles(languages);
        return;
    }
    Notifier().Show(m_LanguageMaps.GetLastError(), "Failed to Read Language Map");
}

std::string CDesignEnvironment::GetSpecialFolderPath(int folder)
{
    // The leading "::" picks the free function; without it this method would call itself.
    std::string path = ::GetSpecialFolderPath(folder);
    // The last character is kept, so a lone "/" survives, while "C:\" becomes "C:".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string CDesignEnvironment::GetAppDataFolderPath()
{
    std::string path = GetSpecialFolderPath(kFolderAppData);
    // A text under three characters, such as "C:" or "/", is only a root and counts as unknown.
    return path.size() < 3 ? std::string() : path;
}

std::string CDesignEnvironment::UserLocalDataFolder(const char* name)
{
    const std::string localData = GetSpecialFolderPath(kFolderLocalAppData);
    // An unknown base must give an empty text; otherwise the result would be a path starting at
    // the root, "/Quillmere/Ravolin/3.0/" and the name.
    return localData.empty() ? std::string() : localData + "/Quillmere/Ravolin/3.0/" + name;
}

std::string CDesignEnvironment::GetUserDataFolder() const
{
    std::string appData = GetAppDataFolderPath();
    std::string folder = appData.empty() ? m_Folders.m_strProgramFolder + "\\Data"
                                         : appData + "\\Quillmere\\Ravolin\\3.0";
    CreateFolderTree(folder);
    return folder;
}
