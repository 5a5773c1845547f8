#pragma once
// A stand-in for a project in screen tests: real session-variable and language lists, the project's
// languages and plain values for the rest. Tests hand it to the screens, theme lists and models
// they make, and set the public members directly.
#include "screens/screen_document.h"
#include "screens/language_map_list.h"
#include "screens/session_var_list.h"
#include "screens/vyx_language_map.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFakeDocument : public IScreenDocument {
public:
    CFakeDocument() = default;
    CFakeDocument(const CFakeDocument&) = delete;
    CFakeDocument& operator=(const CFakeDocument&) = delete;

    CSessionVarList& GetSessionVarList() override { return m_SessionVars; }
    CLanguageMapList& GetLanguageMapList() override { return m_LanguageMaps; }
    const CVYXLanguageMap* GetDesignLanguage() const override { return nullptr; }
    std::vector<std::unique_ptr<CVYXLanguageMap>>& GetProjectLanguages() override
    {
        return m_aProjectLanguages;
    }
    CThemeList* GetThemeList() override { return m_pThemeList; }
    std::string GetThemesFolder() const override { return m_strProgramFolder + "\\Themes"; }
    std::string GetUserThemesFolder() const override { return m_strUserThemesFolder; }
    CPreferences* GetPreferences() override { return m_pPreferences; }
    std::string GetProgramFolder() const override { return m_strProgramFolder; }
    std::string GetUserScreensFolder() const override { return m_strUserScreensFolder; }
    std::string GetProjectFolder() const override { return m_strProjectFolder; }
    bool IsBuildRunning() const override { return m_bBuildRunning; }
    std::string GetProjectThemeName() const override { return m_strProjectTheme; }
    void SetProjectThemeName(const std::string& name) override { m_strProjectTheme = name; }
    void ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit) override
    {
        for (CVYXScreenBase* screen : m_aScreens)
            visit(*screen);
    }

    // Appends a project language; exactly one of them should be the default.
    CVYXLanguageMap& AddProjectLanguage(const std::string& name, int32_t primary,
                                        std::vector<uint8_t> secondary, bool isDefault)
    {
        auto language = std::make_unique<CVYXLanguageMap>();
        language->m_strName = name;
        language->m_nPrimary = primary;
        language->m_aSecondary = std::move(secondary);
        language->m_bDefault = isDefault ? 1 : 0;
        m_aProjectLanguages.push_back(std::move(language));
        return *m_aProjectLanguages.back();
    }

    CSessionVarList m_SessionVars;
    CLanguageMapList m_LanguageMaps;
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aProjectLanguages;
    CThemeList* m_pThemeList = nullptr;     // not owned
    CPreferences* m_pPreferences = nullptr; // not owned
    std::vector<CVYXScreenBase*> m_aScreens; // not owned; visited in order
    std::string m_strProgramFolder;
    std::string m_strUserThemesFolder;
    std::string m_strUserScreensFolder;
    std::string m_strProjectFolder;
    std::string m_strProjectTheme = "Ravolin Default";
    bool m_bBuildRunning = false;
};
