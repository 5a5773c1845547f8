// The project document's languages and its notice about obsolete plug-ins.
#include "project/design_doc.h"

#include "platform/ansi_text.h"
#include "foundation/notifier.h"
#include "project/design_doc_host.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

constexpr int32_t kEnglish = 9;
constexpr uint8_t kUnitedStates = 1;

} // namespace

// Rebuilds the project's list from the installed languages whose names the preferences ask for.
// The order is that of the installed list, not of the preferences. The result may be empty or have
// no default, when no wanted name is installed or the default is not among them;
// EnsureProjectLanguage settles both cases.
void CDesignDoc::SetDefaultLanguages()
{
    m_aProjectLanguages.clear();
    m_environment.Preferences().Load();
    const std::vector<std::string>& wanted = m_environment.Preferences().m_defaultLanguages;
    for (const auto& installed : m_environment.LanguageMaps().GetLanguages()) {
        if (std::find(wanted.begin(), wanted.end(), installed->m_strName) == wanted.end())
            continue;
        // The project gets its own copy, so setting the default flag here leaves the installed map
        // as it was.
        auto language = std::make_unique<CVYXLanguageMap>(*installed);
        language->m_bDefault =
            language->m_strName == m_environment.Preferences().m_strDefaultLang ? 1 : 0;
        m_aProjectLanguages.push_back(std::move(language));
    }
}

// Leaves the list with at least one language and at least one default, then refreshes each entry
// from its installed map. The one exception is an empty list with no English map installed: the
// user is told and the list stays empty.
void CDesignDoc::EnsureProjectLanguage()
{
    if (m_aProjectLanguages.empty()) {
        const CVYXLanguageMap* english =
            m_environment.LanguageMaps().FindLanguage(kEnglish, {kUnitedStates});
        if (!english) {
            Notifier().Show("Error",
                            "There are no languages in your project and the English language map\r\n"
                            "could not be found. Please re-install Vyxworks and try again.");
            return;
        }
        auto language = std::make_unique<CVYXLanguageMap>(*english);
        language->m_bDefault = 1;
        m_aProjectLanguages.push_back(std::move(language));
    }
    bool bHasDefault = std::any_of(m_aProjectLanguages.begin(), m_aProjectLanguages.end(),
                                   [](const auto& language) { return language->m_bDefault != 0; });
    // The list has an entry by now: an empty one either received English above or ended the call.
    if (!bHasDefault)
        m_aProjectLanguages.front()->m_bDefault = 1;

    for (const auto& language : m_aProjectLanguages) {
        const CVYXLanguageMap* installed =
            m_environment.LanguageMaps().FindLanguage(language->m_nPrimary, language->m_aSecondary);
        if (!installed)
            continue;
        // Which language is the default is the project's choice, so the flag is held across the
        // copy and put back whatever the installed map carries. A language that is not installed
        // keeps the data the project had.
        int32_t bDefault = language->m_bDefault;
        CVYXLanguageMap::CopyLanguage(installed, language.get());
        language->m_bDefault = bDefault;
    }
}

void CDesignDoc::RefreshScreenLanguageTexts()
{
    ForEachProjectScreen(
        [this](CVYXScreenBase& screen) { screen.SynchronizeLanguages(&m_aProjectLanguages); });
}

void CDesignDoc::ReportObsoletePlugins()
{
    if (Host().IsBuildMode())
        return;
    std::string lines;
    // A name with no plug-in found is skipped. The comparison ignores case and the list shows the
    // built-in spelling, so a plug-in calling itself "xml" is listed as "XML".
    for (const std::string& name : m_ClientData.m_aPluginNames) {
        const CActionPlugin* plugin = m_environment.Plugins().FindByName(name);
        if (!plugin)
            continue;
        std::string reported = plugin->GetPluginName();
        for (const char* builtIn : {"XML", "Crypto"}) {
            if (AnsiCompareNoCase(reported, builtIn) == 0)
                lines += std::string(builtIn) + "\r\n";
        }
    }
    if (lines.empty())
        return;
    Notifier().Show("Notice",
                    "The following plugins are included in this project\r\n"
                    "but are no longer necessary because the actions they\r\n"
                    "include are now built into this product:\r\n\r\n" +
                        lines +
                        "\r\nAlthough the plugins will still work with this project\r\n"
                        "it is better to remove them in order to save size in\r\n"
                        "your update. You can remove them from\r\nProject > Plugins.");
}
