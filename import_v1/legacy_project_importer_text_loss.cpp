// The texts of a version-1.0 project that did not come into the ANSI code page whole: texts
// stored as UTF-16 with characters Windows-1252 lacks (turned into "?"), and byte texts written
// in the code page of another language, read through it. The conversion is the format's; the
// author is told what it cost, text by text, each named by where it is: the names themselves
// may be among the damaged texts.
#include "import_v1/legacy_project_importer.h"

#include "import_v1/text_loss.h"
#include "project/design_doc.h"

namespace {

// Enough of a text to find it by; scripts and long messages are cut.
constexpr size_t kShownCharacters = 60;

std::string Plural(size_t count, const std::string& one)
{
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

std::string Position(const std::string& kind, size_t index, const std::string& list)
{
    return kind + " " + std::to_string(index + 1) + " of " + list;
}

} // namespace

void CLegacyProjectImporter::WarnLostCharacters(const std::string& where, const v1::STextLoss& loss)
{
    for (const v1::SLostText& text : loss.m_aTexts) {
        ++m_nLostTexts;
        const std::string which =
            text.m_bSecret ? "the password" : "the text \"" + v1::EscapedText(text.m_strOriginal, kShownCharacters) + "\"";
        LogWarning(where + ": " + which + " lost " + Plural(text.m_nLost, "character") +
                       " in the conversion to the ANSI code page (Windows-1252).",
                   kTextLostCharacters);
    }
}

std::string CLegacyProjectImporter::LostTextsText(int lostTexts)
{
    return Plural(static_cast<size_t>(lostTexts), "text") + " lost" +
           " characters in the conversion to the ANSI code page (Windows-1252); the import log names them.";
}

std::string CLegacyProjectImporter::LanguageText(uint32_t languageId) const
{
    const CVYXLanguageMap* known =
        m_doc.Environment().LanguageMaps().FindLanguage(static_cast<int32_t>(languageId), {});
    const std::string name = known ? known->m_strName : std::to_string(languageId);
    const uint32_t codePage = v1::AnsiCodePageOfLanguage(languageId);
    return name + (codePage == v1::kWesternCodePage ? "" : " (code page " + std::to_string(codePage) + ")");
}

void CLegacyProjectImporter::ReportLostCharacters()
{
    m_nLostTexts = 0;
    WarnLostCharacters("The project information", m_client.m_projectInfo.m_TextLoss);
    const auto& screens = m_client.m_lstScreens;
    for (size_t i = 0; i < screens.size(); ++i)
        WarnLostCharacters(Position("Screen", i, "the screen list"), screens[i]->m_TextLoss);
    for (const auto& language : m_client.m_lstLanguages) {
        const auto& messages = language->m_lstMessages;
        for (size_t i = 0; i < messages.size(); ++i)
            WarnLostCharacters(Position("Message", i, "the language " + LanguageText(language->m_nLanguageID)),
                               messages[i]->m_TextLoss);
    }
    const auto& variables = m_client.m_lstVariables;
    for (size_t i = 0; i < variables.size(); ++i)
        WarnLostCharacters(Position("Variable", i, "the variable list"), variables[i]->m_TextLoss);
    const auto& locations = m_client.m_lstServerLocations;
    for (size_t i = 0; i < locations.size(); ++i)
        WarnLostCharacters(Position("Update server", i, "the server list"), locations[i]->m_TextLoss);
    const auto& versions = m_server.m_lstVersions;
    for (size_t v = 0; v < versions.size(); ++v) {
        const std::string version = "version " + std::to_string(v + 1);
        WarnLostCharacters(Position("Version", v, "the version list"), versions[v]->m_TextLoss);
        const auto& tests = versions[v]->m_lstIdentifiers;
        for (size_t i = 0; i < tests.size(); ++i)
            WarnLostCharacters(Position("Version test", i, version), tests[i]->m_TextLoss);
        const auto& actions = versions[v]->m_lstActions;
        for (size_t i = 0; i < actions.size(); ++i)
            WarnLostCharacters(Position("Action", i, version) + " (" + actions[i]->GetTypeName(true) + ")",
                               actions[i]->m_TextLoss);
    }
}
