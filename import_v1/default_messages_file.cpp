/*
 * Builds a message table for a language and puts it on disk as a new file. Fill loads the base
 * table, relabels it and lays the project's few button texts over it. WriteNew then saves the
 * table under the language's name, so Fill has to run first.
 */
#include "import_v1/default_messages_file.h"

#include "import_v1/language.h"
#include "foundation/atomic_file.h"
#include "foundation/xml_document.h"
#include "screens/language_map_list.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The version-1.0 message keys whose texts a messages file holds too.
constexpr std::pair<const char*, const char*> kOwnTexts[] = {
    {"MSG_BUTTON_NEXT", "IDS_CTRL_BUTTON_NEXT"},
    {"MSG_BUTTON_BACK", "IDS_CTRL_BUTTON_BACK"},
    {"MSG_BUTTON_CANCEL", "IDS_CTRL_BUTTON_CANCEL"},
};

// A text is taken only when its key is in kOwnTexts and the table already has the matching
// message, so no message is added. A key that occurs twice is counted twice.
int TakeOwnTexts(CVYXLanguageFile& table, const v1::CLanguage& own)
{
    int taken = 0;
    for (const auto& message : own.m_lstMessages) {
        if (!message)
            continue;
        for (const auto& [key, id] : kOwnTexts) {
            CVYXMessageID* entry = message->m_strKey == key ? table.FindMessage(id) : nullptr;
            if (!entry)
                continue;
            entry->m_strText = message->m_strText;
            ++taken;
        }
    }
    return taken;
}

} // namespace

bool CDefaultMessagesFile::Fill(CVYXLanguageFile& table, const CVYXLanguageMap& language,
                                const std::string& englishFile, const v1::CLanguage* own, int* taken)
{
    *taken = 0;
    if (!CLanguageMapList::LoadMessageFile(englishFile, &table))
        return false;
    // The new table takes over the language but neither its default mark nor its message file
    // name.
    table.m_Language = language;
    table.m_Language.m_bDefault = 0;
    table.m_Language.m_strMsgFile.clear();
    if (own)
        *taken = TakeOwnTexts(table, *own);
    return true;
}

std::string CDefaultMessagesFile::WriteNew(const CVYXLanguageFile& table, const std::string& folder,
                                           std::string* error)
{
    CXmlDocument doc;
    if (!table.SaveXML(doc, true)) {
        *error = "the messages cannot be written as XML";
        return {};
    }
    const fs::path target = fs::path(folder) / (table.m_Language.m_strName + ".xml");
    // The process number keeps drafts of programs running at the same time apart.
    const fs::path temporary = fs::path(folder) / ("." + table.m_Language.m_strName + ".xml.new" +
                                                   std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!WriteFileAtomic(temporary, doc.GetDocumentText(), error))
        return {};
    // A hard link appears whole and fails where a file of that name is already there.
    fs::create_hard_link(temporary, target, ec);
    // The draft's name goes in both cases; after a successful link the data stays under target.
    fs::remove(temporary);
    if (ec) {
        *error = target.string() + ": " + ec.message();
        return {};
    }
    return target.string();
}
