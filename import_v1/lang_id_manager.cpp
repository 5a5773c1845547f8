/*
 * Keeps a list of language identifiers with their names and searches it from the front. Loading
 * fills it in file order without merging duplicates, so when an identifier occurs twice the
 * earlier entry answers lookups and takes renames.
 */
#include "import_v1/lang_id_manager.h"

#include "import_v1/ini_section_reader.h"

#include "platform/ansi_text.h"

#include <cstdlib>

namespace v1 {

RV_IMPLEMENT_SERIAL(CLangIDManager)

bool CLangIDManager::LoadINI()
{
    m_lstLangIDs.clear();
    std::vector<std::string> entries;
    if (!ReadIniSection(&entries, m_strFileName, "LanguageIDs"))
        return false;
    // Keys and values alternate in the list, hence the step of two; "1033=English" arrives as two
    // texts and becomes one entry.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        // A key that does not start with a number reads as 0.
        uint32_t id = static_cast<uint32_t>(std::strtoul(entries[i].c_str(), nullptr, 10));
        m_lstLangIDs.push_back(std::make_unique<CLangID>(id, entries[i + 1]));
    }
    return true;
}

void CLangIDManager::SetName(uint32_t id, const std::string& name)
{
    for (auto& entry : m_lstLangIDs) {
        if (entry->m_nLangID == id) {
            entry->m_strLangName = name;
            return;
        }
    }
    m_lstLangIDs.push_back(std::make_unique<CLangID>(id, name));
}

std::string CLangIDManager::GetName(uint32_t id) const
{
    for (const auto& entry : m_lstLangIDs)
        if (entry->m_nLangID == id)
            return entry->m_strLangName;
    return "Undefined";
}

uint32_t CLangIDManager::FindID(const std::string& name) const
{
    for (const auto& entry : m_lstLangIDs)
        if (AnsiEqualNoCase(entry->m_strLangName, name))
            return entry->m_nLangID;
    return 0;
}

} // namespace v1
