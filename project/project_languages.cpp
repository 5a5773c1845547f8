/*
 * Builds and repairs the project's language list from copies of the installed language maps.
 * SetDefaultLanguages fills the list, EnsureProjectLanguage gives it at least one language and a
 * default where it can, and RefreshScreenLanguageTexts passes it on to the screens. The first two
 * do not call the third, so a caller that changes the list has to do so.
 */
#include "project/project_languages.h"

#include "foundation/notifier.h"
#include "project/design_environment.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kEnglish = 9;
constexpr uint8_t kUnitedStates = 1;

} // namespace

CProjectLanguages::CProjectLanguages(CDesignEnvironment& environment, ScreenVisitor forEachScreen)
    : m_environment(environment), m_forEachScreen(std::move(forEachScreen))
{
}

void CProjectLanguages::SetDefaultLanguages()
{
    m_aLanguages.clear();
    m_environment.Preferences().Load();
    const std::vector<std::string>& wanted = m_environment.Preferences().m_defaultLanguages;
    for (const auto& installed : m_environment.LanguageMaps().GetLanguages()) {
        // The installed list sets the order: with "French, English" wanted and English installed
        // before French, English comes first. A wanted language that is not installed is left out.
        if (std::find(wanted.begin(), wanted.end(), installed->m_strName) == wanted.end())
            continue;
        auto language = std::make_unique<CVYXLanguageMap>(*installed);
        language->m_bDefault =
            language->m_strName == m_environment.Preferences().m_strDefaultLang ? 1 : 0;
        m_aLanguages.push_back(std::move(language));
    }
}

void CProjectLanguages::EnsureProjectLanguage()
{
    if (m_aLanguages.empty()) {
        const CVYXLanguageMap* english =
            m_environment.LanguageMaps().FindLanguage(kEnglish, {kUnitedStates});
        if (!english) {
            Notifier().Show("Error",
                            "There are no languages in your project and the English language map\r\n"
                            "could not be found. Please re-install Vyxworks and try again.");
            // Leaves the list empty, so callers cannot count on a language afterwards.
            return;
        }
        auto language = std::make_unique<CVYXLanguageMap>(*english);
        language->m_bDefault = 1;
        m_aLanguages.push_back(std::move(language));
    }
    bool bHasDefault = std::any_of(m_aLanguages.begin(), m_aLanguages.end(),
                                   [](const auto& language) { return language->m_bDefault != 0; });
    // The list has an entry by now, because the empty case above added English or returned.
    if (!bHasDefault)
        m_aLanguages.front()->m_bDefault = 1;

    for (const auto& language : m_aLanguages) {
        const CVYXLanguageMap* installed =
            m_environment.LanguageMaps().FindLanguage(language->m_nPrimary, language->m_aSecondary);
        if (!installed)
            continue;
        // The default mark is the project's own choice, so it is set aside while the installed map
        // is copied over the entry.
        int32_t bDefault = language->m_bDefault;
        CVYXLanguageMap::CopyLanguage(installed, language.get());
        language->m_bDefault = bDefault;
    }
}

void CProjectLanguages::RefreshScreenLanguageTexts()
{
    m_forEachScreen([this](CVYXScreenBase& screen) { screen.SynchronizeLanguages(&m_aLanguages); });
}
