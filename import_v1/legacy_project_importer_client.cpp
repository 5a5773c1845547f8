// Languages and the client script of a version-1.0 project.
#include "import_v1/legacy_project_importer.h"
#include "import_v1/default_messages_file.h"
#include "foundation/native_path.h"
#include "project/design_doc.h"
#include "screens/language_map_list.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The generated client script passes this text to Screen.Show, so it has to stay identical to the
// wizard entry of kListNames, under which ImportScreens stores the list.
constexpr const char* kWizardScreens = "Wizard Screens";
constexpr int32_t kEnglishPrimary = 9;

} // namespace

// Rebuilds the document's language list from the installed language maps. The project supplies
// only which languages to take and which one is marked default; everything else in an entry comes
// from the installed map.
int CLegacyProjectImporter::ImportLanguages()
{
    Log("Importing languages");
    auto& languages = m_doc.Languages().List();
    languages.clear();
    for (const auto& language : m_client.m_lstLanguages) {
        // The lookup comes before the null test below, so the conditional keeps a null record from
        // being dereferenced.
        const CVYXLanguageMap* known = language
                                           ? m_doc.Environment().LanguageMaps().FindLanguage(
                                                 static_cast<int32_t>(language->m_nLanguageID), {})
                                           : nullptr;
        if (!language)
            continue;
        if (!known) {
            LogWarning("The project's language " + std::to_string(language->m_nLanguageID) +
                           " is not installed (the language map does not list it); the imported "
                           "project leaves it out.",
                       kLanguageDropped);
            continue;
        }
        // The project gets its own copy, so setting the default mark here leaves the installed map
        // as it was.
        auto copy = std::make_unique<CVYXLanguageMap>(*known);
        copy->m_bDefault = language->m_bDefault ? 1 : 0;
        languages.push_back(std::move(copy));
    }
    // The order of these three calls matters: the fallback makes sure there is a language to
    // choose from, the next call settles on one default, and only then can the messages file of
    // that default be checked.
    if (languages.empty())
        UseProgramDefaultLanguage();
    ForceOneDefaultLanguage();
    CheckDefaultMessagesFile();
    return kImported;
}

// Looks at the first language marked default and returns whatever the outcome, so it relies on
// ForceOneDefaultLanguage having run. Without a marked language it does nothing.
void CLegacyProjectImporter::CheckDefaultMessagesFile()
{
    for (const auto& language : m_doc.Languages().List()) {
        if (!language->m_bDefault)
            continue;
        std::error_code ec;
        // With the error_code overload a path that cannot be examined counts as no file instead of
        // throwing, and the import goes on to make one.
        if (!language->m_strMsgFile.empty() && fs::is_regular_file(ToNativePath(language->m_strMsgFile), ec))
            return;
        if (MakeDefaultMessagesFile(*language))
            return;
        LogWarning("The default language " + language->m_strName + " has no messages file installed, and a build "
                   "stops at it: install one for it, or make a language that has one the default on the Languages "
                   "page, before building.",
                   kNoMessagesFile);
        return;
    }
}

// Compares the whole language id with the primary id, the same value ImportLanguages looks up by.
// Null means the project has no record for that language, as can happen when the default came from
// UseProgramDefaultLanguage.
const v1::CLanguage* CLegacyProjectImporter::FindClientLanguage(int32_t primary) const
{
    for (const auto& language : m_client.m_lstLanguages)
        if (language && static_cast<int32_t>(language->m_nLanguageID) == primary)
            return language.get();
    return nullptr;
}

// Fills a table from English's messages file and the project's own record of the language, writes
// it as a new file and points the language at it. False leaves the language unchanged, and the
// caller then gives the warning.
bool CLegacyProjectImporter::MakeDefaultMessagesFile(CVYXLanguageMap& language)
{
    CLanguageMapList& installed = m_doc.Environment().LanguageMaps();
    const CVYXLanguageMap* english = installed.FindLanguage(kEnglishPrimary, {});
    const std::string folder = m_doc.Environment().Folders().m_strUserLanguagesFolder;
    // English supplies the base texts and the user's folder the place to write, so without either
    // nothing is attempted.
    if (!english || english->m_strMsgFile.empty() || folder.empty())
        return false;
    CVYXLanguageFile table;
    // Decides the message at the end: 0 means none of the project's texts went in, which is a
    // warning to translate the file, while a higher count is only logged.
    int taken = 0;
    if (!CDefaultMessagesFile::Fill(table, language, english->m_strMsgFile,
                                    FindClientLanguage(language.m_nPrimary), &taken))
        return false;
    std::string error;
    const std::string path = CDefaultMessagesFile::WriteNew(table, folder, &error);
    // The reason is logged here because the caller sees just false and warns in general terms.
    if (path.empty()) {
        Log("The messages file of " + language.m_strName + " could not be written: " + error);
        return false;
    }
    language.m_strMsgFile = path;
    // The project's language is a copy, so the installed entry has to be given the path too;
    // otherwise a later lookup in the language maps would still find it without this file.
    if (CVYXLanguageMap* known = installed.FindLanguage(language.m_nPrimary, language.m_aSecondary))
        known->m_strMsgFile = path;
    if (taken == 0)
        LogWarning("The default language " + language.m_strName + " had no messages file; " + path +
                       " now holds a copy of English's messages for it: translate them there.",
                   kNoMessagesFile);
    else
        Log("The default language " + language.m_strName + " had no messages file; " + path +
            " now holds the project's own texts for it, and English's for the rest.");
    return true;
}

// A project needs a language: the one the program's preferences name as default, else the one a
// new project gets.
void CLegacyProjectImporter::UseProgramDefaultLanguage()
{
    const std::string& name = m_pPreferences->m_strDefaultLang;
    for (const auto& installed : m_doc.Environment().LanguageMaps().GetLanguages()) {
        if (installed->m_strName != name)
            continue;
        auto copy = std::make_unique<CVYXLanguageMap>(*installed);
        copy->m_bDefault = 1;
        m_doc.Languages().List().push_back(std::move(copy));
        break;
    }
    // Reached with an empty list when no installed language bears the preferred name.
    if (m_doc.Languages().List().empty())
        m_doc.Languages().EnsureProjectLanguage();
    if (!m_doc.Languages().List().empty())
        LogWarning("No language of the project is known; using the default language " +
                       m_doc.Languages().List().front()->m_strName + ".",
                   kLanguageChanged);
}

// Exactly one language is the default: the first one marked so, else the first one.
void CLegacyProjectImporter::ForceOneDefaultLanguage()
{
    // Works on the marks alone: languages are neither added, removed nor reordered, so the
    // iterator to the first marked one stays valid throughout.
    auto& languages = m_doc.Languages().List();
    if (languages.empty())
        return;
    auto isDefault = [](const auto& language) { return language->m_bDefault != 0; };
    auto first = std::find_if(languages.begin(), languages.end(), isDefault);
    if (first == languages.end()) {
        languages.front()->m_bDefault = 1;
        LogWarning("The project has no default language; " + languages.front()->m_strName +
                       " becomes the default.",
                   kLanguageChanged);
        return;
    }
    if (std::count_if(languages.begin(), languages.end(), isDefault) == 1)
        return;
    // The entries are unique pointers, so this compares identity and not content. Marks of 0, 1, 1
    // become 0, 1, 0.
    for (auto& language : languages)
        language->m_bDefault = language == *first ? 1 : 0;
    LogWarning("The project has more than one default language; only " + (*first)->m_strName +
                   " stays the default.",
               kLanguageChanged);
}

// Builds the client script line by line from the flags ImportScreens sets, so the screens must be
// imported first. The script's parts share screen_globals: the fetch sets GotServerFiles and
// CurrentServerIndex, and the closing block reads them.
int CLegacyProjectImporter::ImportClientScript()
{
    m_nIndent = 0;
    // The builder is a member, so text left from an earlier script would otherwise end up in this
    // one.
    m_script.Clear();
    for (const char* line : {"--Initialize global variables here", "screen_globals = {};",
                             "screen_globals.GotServerFiles = false;",
                             "screen_globals.CurrentServerIndex = -1;", ""})
        m_script.AddLine(line, 0);
    // Result is assigned only in this case, which is why AddServerFileFetch tests it only when
    // there is a Welcome screen.
    if (m_bHasWelcome)
        m_script.AddLine("Result = Screen.Show(\"" + std::string(kWizardScreens) + "\");", 0);
    // Without a Check for Update screen the script fetches the server files itself.
    if (!m_bHasCheckForUpdate)
        AddServerFileFetch(m_bHasWelcome ? 1 : 0);
    for (const char* line : {"", "--If we got a server file then let's run the main", "--script now.",
                             "if(screen_globals.GotServerFiles) then"})
        m_script.AddLine(line, 0);
    // Placed inside the success branch and ahead of the server script, so the variable already
    // holds the index of the server that answered when that script runs.
    m_script.AddLine(m_builtIns.GetSetStatement("%SFUsedIndex%", "screen_globals.CurrentServerIndex"), 1);
    m_script.AddLine("Ravolin.RunScript(\"Server Script\");", 1);
    // Without a placed Update Failed screen the script gets no else branch and ends silently. The
    // name shown must match the entry in kListNames.
    if (m_bHasUpdateFailed) {
        m_script.AddLine("else", 0);
        m_script.AddLine("--Update Failed!", 1);
        m_script.AddLine("Screen.Show(\"Update Failed\");", 1);
    }
    m_script.AddLine("end", 0);
    return AppendProjectScript("Client Script", m_script.m_strText);
}

// The base is only the indentation of the generated lines; the surrounding if depends on
// m_bHasWelcome, so the caller passes 1 with a Welcome screen and 0 without.
void CLegacyProjectImporter::AddServerFileFetch(int32_t base)
{
    if (m_bHasWelcome)
        m_script.AddLine("if (Result == SR_LISTCOMPLETE) then", 0);
    m_script.AddLine("-- Get the list of Ravolin Server locations", base);
    m_script.AddLine("local tableRavolinServers = Ravolin.GetUpdateServerList();", base);
    m_script.AddLine("if(tableRavolinServers) then", base);
    m_script.AddLine("for index, ServerName in tableRavolinServers do", base + 1);
    // Stored before the attempt, so that after the break it names the server that worked: if the
    // first fails and the second succeeds, it holds the second's index. When all fail it keeps the
    // last one tried, but GotServerFiles is false and the index goes unused.
    m_script.AddLine("screen_globals.CurrentServerIndex = index;", base + 2);
    m_script.AddLine("screen_globals.GotServerFiles = Ravolin.GetServerFile(ServerName, true, nil);",
                     base + 2);
    m_script.AddLine("-- Break out of this loop if we succeeded", base + 2);
    m_script.AddLine("if(screen_globals.GotServerFiles) then", base + 2);
    m_script.AddLine("break;", base + 3);
    m_script.AddLine("end", base + 2);
    m_script.AddLine("end", base + 1);
    m_script.AddLine("end", base);
    if (m_bHasWelcome)
        m_script.AddLine("end", 0);
}
