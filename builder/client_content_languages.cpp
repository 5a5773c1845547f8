// CClientContentCollector: the languages step. The client gets the message table of the project's
// default language and one of every other project language; a language whose own message file
// is missing or unreadable gets the default language's texts.
#include "builder/client_content_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/native_path.h"
#include "screens/language_map_list.h"
#include "screens/vyx_language_file.h"

#include <memory>

// The default language is loaded first because its texts stand in for every language without a
// readable file, so a failure with it ends the step while m_aLanguageFiles is still empty. On
// success the list holds the default first, then the others in project order.
int32_t CClientContentCollector::ProcessLanguages(const std::string&)
{
    m_Content.m_aLanguageFiles.clear();
    m_log.LogLine("Processing language modules...");
    // Only the first language marked default counts; a cancel before it is found leaves none.
    const CVYXLanguageMap* defaultLanguage = nullptr;
    int32_t result = 0;
    for (const auto& language : m_Content.m_aProjectLanguages) {
        if (language->m_bDefault)
            defaultLanguage = language.get();
        // Tested before the break, so a cancel in the very pass that finds the default still ends
        // the step with 1000 below.
        result = TestCancel(result);
        if (defaultLanguage || result != 0)
            break;
    }
    if (!defaultLanguage) {
        m_log.AddError(kNoDefaultLanguage,
                       "There is no default language specified for the project.");
        return kNoDefaultLanguage;
    }
    if (result != 0)
        return result;
    const std::string& path = defaultLanguage->m_strMsgFile;
    if (path.empty()) {
        m_log.AddError(kNoDefaultMessageFile,
                       "Default language \"" + defaultLanguage->m_strName +
                           "\" does not have a messages file specified.");
        return kNoDefaultMessageFile;
    }
    auto defaultFile = std::make_unique<CVYXLanguageFile>();
    if (!CLanguageMapList::LoadMessageFile(path, defaultFile.get())) {
        m_log.AddError(kDefaultMessageFileUnreadable,
                       "Failed to read default messages file: " + DisplayPath(path) + ".");
        return kDefaultMessageFileUnreadable;
    }
    // The project decides which language is the default, whatever the load left in the flag.
    defaultFile->m_Language.m_bDefault = 1;
    m_log.LogLine("> Default language added: " + defaultFile->m_Language.m_strName + " (" +
                  DisplayPath(path) + ")");
    // Taken before the move: only the pointer changes owner, so the reference stays good while the
    // list grows and AddLanguage reads the texts through it.
    const CVYXLanguageFile& defaults = *defaultFile;
    m_Content.m_aLanguageFiles.push_back(std::move(defaultFile));
    for (const auto& language : m_Content.m_aProjectLanguages) {
        if (!language->m_bDefault)
            AddLanguage(*language, defaults);
    }
    return 0;
}

// Adds one entry whichever way it goes, so an unreadable message file costs a language its own
// texts but not its place in the client.
void CClientContentCollector::AddLanguage(const CVYXLanguageMap& language,
                                          const CVYXLanguageFile& defaultFile)
{
    auto file = std::make_unique<CVYXLanguageFile>();
    const std::string& path = language.m_strMsgFile;
    if (!path.empty() && CLanguageMapList::LoadMessageFile(path, file.get())) {
        file->m_Language.m_bDefault = 0;
        m_log.LogLine("> Language added: " + file->m_Language.m_strName + " (" +
                      DisplayPath(path) + ")");
        m_Content.m_aLanguageFiles.push_back(std::move(file));
        return;
    }
    // Starts again with a new object so that nothing a failed load may have left behind gets into
    // the entry. The language data then comes from the project and the messages from the default:
    // French without a file is listed as French, with English texts if English is the default.
    file = std::make_unique<CVYXLanguageFile>();
    CVYXLanguageMap::CopyLanguage(&language, &file->m_Language);
    file->m_Language.m_bDefault = 0;
    file->m_aMessages = defaultFile.m_aMessages;
    m_log.LogLine("> Language added: " + language.m_strName +
                  " (Using default language strings)");
    m_Content.m_aLanguageFiles.push_back(std::move(file));
}
