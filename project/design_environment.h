#pragma once
// The user's environment the project document works in: the preferences, the installed languages,
// the theme catalogue, the action templates and plug-ins, the code templates, the help topics and
// the program's folder names. The application makes one and hands it to its document. A document
// that works off the windows' thread gets one of its own: a new project reloads the preferences.
#include "foundation/preferences.h"
#include "project/action_plugin_list.h"
#include "project/action_template_list.h"
#include "project/code_template_list.h"
#include "project/global_var_names.h"
#include "project/help_topic_map.h"
#include "project/program_folders.h"
#include "screens/language_map_list.h"
#include "screens/theme_list.h"

#include <string>

class CDesignEnvironment {
public:
    // Loads everything from the installation the application context names and the user's
    // preferences; what fails to load is reported through the notifier and stays empty.
    CDesignEnvironment();
    CDesignEnvironment(const CDesignEnvironment&) = delete;
    CDesignEnvironment& operator=(const CDesignEnvironment&) = delete;

    CPreferences& Preferences() { return m_Preferences; }
    const CPreferences& Preferences() const { return m_Preferences; }
    CLanguageMapList& LanguageMaps() { return m_LanguageMaps; }
    const CLanguageMapList& LanguageMaps() const { return m_LanguageMaps; }
    CThemeList& Themes() { return m_Themes; }
    const CThemeList& Themes() const { return m_Themes; }
    CHelpTopicMap& HelpTopics() { return m_HelpTopics; }
    const CHelpTopicMap& HelpTopics() const { return m_HelpTopics; }
    CActionTemplateList& ActionTemplates() { return m_ActionTemplates; }
    const CActionTemplateList& ActionTemplates() const { return m_ActionTemplates; }
    CActionPluginList& Plugins() { return m_Plugins; }
    const CActionPluginList& Plugins() const { return m_Plugins; }
    CCodeTemplateList& CodeTemplates() { return m_CodeTemplates; }
    const CCodeTemplateList& CodeTemplates() const { return m_CodeTemplates; }
    // Read on first use.
    CGlobalVarNames& GlobalVarNames() { return m_GlobalVarNames; }
    SProgramFolders& Folders() { return m_Folders; }
    const SProgramFolders& Folders() const { return m_Folders; }

    // The system's folder without trailing separators.
    static std::string GetSpecialFolderPath(int folder);
    static std::string GetAppDataFolderPath();
    // The per-user folder of that name below the local application-data folder +
    // "/Quillmere/Ravolin/3.0"; empty when that folder is unknown.
    static std::string UserLocalDataFolder(const char* name);
    // The application-data folder + "\Quillmere\Ravolin\3.0" (program folder + "\Data" when
    // unknown), created when missing.
    std::string GetUserDataFolder() const;

private:
    void FillFolderTexts();
    void LoadThemes();
    void LoadActionTemplates();
    void LoadLanguageMap();

    SProgramFolders m_Folders;
    CGlobalVarNames m_GlobalVarNames;
    CHelpTopicMap m_HelpTopics;
    CPreferences m_Preferences;
    CThemeList m_Themes;
    CActionTemplateList m_ActionTemplates;
    CLanguageMapList m_LanguageMaps;
    CActionPluginList m_Plugins;
    CCodeTemplateList m_CodeTemplates;
};
