#pragma once
// The project's languages: the languages the client is built in (one of them marked default) and
// the language the designer shows its screens in. The installed languages and the preferences'
// default languages come from the user's environment.
#include "screens/vyx_language_map.h"

#include <functional>
#include <memory>
#include <vector>

class CDesignEnvironment;
class CVYXScreenBase;

class CProjectLanguages {
public:
    using LanguageList = std::vector<std::unique_ptr<CVYXLanguageMap>>;
    // Calls its argument for every screen of the project.
    using ScreenVisitor = std::function<void(const std::function<void(CVYXScreenBase&)>&)>;

    // environment must outlive the part.
    CProjectLanguages(CDesignEnvironment& environment, ScreenVisitor forEachScreen);
    CProjectLanguages(const CProjectLanguages&) = delete;
    CProjectLanguages& operator=(const CProjectLanguages&) = delete;

    LanguageList& List() { return m_aLanguages; }
    const LanguageList& List() const { return m_aLanguages; }
    // Primary id -1 while none is chosen.
    CVYXLanguageMap& CurrentDesign() { return m_CurrentDesign; }
    const CVYXLanguageMap& CurrentDesign() const { return m_CurrentDesign; }

    // The installed languages listed in the preferences' default languages, "DefaultLang" marked
    // default.
    void SetDefaultLanguages();
    // English (language 9, sub-language 1) when the project has none, a default when none is
    // marked, and every installed project language refreshed from its installed module.
    void EnsureProjectLanguage();
    // Every screen's message tables brought in line with the project languages.
    void RefreshScreenLanguageTexts();

private:
    CDesignEnvironment& m_environment;
    ScreenVisitor m_forEachScreen;
    LanguageList m_aLanguages;
    CVYXLanguageMap m_CurrentDesign;
};
