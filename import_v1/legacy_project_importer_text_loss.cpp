// The texts of a version-1.0 project that did not come into the ANSI code page whole: texts
// stored as UTF-16 with characters Windows-1252 lacks (turned into "?"), and byte texts written
// in another code page. The conversion is the format's; the author is told what it cost.
#include "import_v1/legacy_project_importer.h"

#include "import_v1/text_loss.h"
#include "project/design_doc.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Plural(size_t count, const std::string& one)
{
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

} // namespace

void CLegacyProjectImporter::WarnLostCharacters(const std::string& what, size_t lost)
{
    if (lost == 0)
        return;
    ++m_nLostTexts;
    LogWarning(what + " lost " + Plural(lost, "character") +
                   " in the conversion to the ANSI code page (Windows-1252).",
               kTextLostCharacters);
}

std::string CLegacyProjectImporter::LostTextsText(int lostTexts)
{
    return Plural(static_cast<size_t>(lostTexts), "text") + " lost" +
           " characters in the conversion to the ANSI code page (Windows-1252); the import log names them.";
}

void CLegacyProjectImporter::ReportLostCharacters()
{
    constexpr uint32_t kWestern = 1252;
    m_nLostTexts = 0;
    WarnLostCharacters("The project information (product name, company name and their texts)",
                       m_client.m_projectInfo.m_TextLoss.m_nLostCharacters);
    for (const auto& screen : m_client.m_lstScreens) {
        if (screen)
            WarnLostCharacters("Screen " + Quoted(screen->m_strDescription), screen->m_TextLoss.m_nLostCharacters);
    }
    for (const auto& language : m_client.m_lstLanguages) {
        if (!language)
            continue;
        const CVYXLanguageMap* known =
            m_doc.Environment().LanguageMaps().FindLanguage(static_cast<int32_t>(language->m_nLanguageID), {});
        const std::string name = known ? known->m_strName : std::to_string(language->m_nLanguageID);
        const uint32_t codePage = v1::AnsiCodePageOfLanguage(language->m_nLanguageID);
        for (const auto& message : language->m_lstMessages) {
            if (message)
                WarnLostCharacters("Message " + Quoted(message->m_strSection + "\\" + message->m_strKey) +
                                       " of the language " + name + (codePage == kWestern ? "" : " (code page " + std::to_string(codePage) + ")"),
                                   message->m_TextLoss.LostCharacters(message->m_strText, codePage));
        }
    }
    for (const auto& variable : m_client.m_lstVariables) {
        if (variable)
            WarnLostCharacters("Variable " + Quoted(variable->m_strVariable), variable->m_TextLoss.m_nLostCharacters);
    }
    for (const auto& version : m_server.m_lstVersions) {
        if (!version)
            continue;
        for (size_t i = 0; i < version->m_lstActions.size(); ++i) {
            const v1::CAction* action = version->m_lstActions[i].get();
            if (action)
                WarnLostCharacters("Action " + std::to_string(i + 1) + " (" + action->GetTypeName(true) + ") of version " +
                                       Quoted(version->m_strVersion),
                                   action->m_TextLoss.m_nLostCharacters);
        }
    }
}
