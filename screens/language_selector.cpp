/*
 * Keeps one table of a borrowed list as the current one and reads and writes texts through it.
 * SelectLanguage falls back to the default table, while SelectExactLanguage stops after the
 * language search. The current pointer refers to a table owned by the list, so an owner calls
 * ClearCurrent before deleting that table; SetList does not reset it.
 */
#include "screens/language_selector.h"

#include "foundation/notifier.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"

CVYXLanguageFile* CLanguageSelector::FindLanguageFile(int32_t nPrimary,
                                                      const std::vector<uint8_t>& secondary) const
{
    if (!m_pList)
        return nullptr;
    for (const auto& table : *m_pList) {
        const CVYXLanguageMap& language = table->m_Language;
        if (language.m_nPrimary != nPrimary)
            continue;
        // List order decides between a general and a specific table: when a table of the same
        // Primary without secondary ids stands before one that holds the requested id, the general
        // one is returned.
        if (language.m_aSecondary.empty() || language.HasSecondaryIds(secondary))
            return table.get();
    }
    return nullptr;
}

CVYXLanguageFile* CLanguageSelector::FindDefaultLanguageFile() const
{
    if (!m_pList)
        return nullptr;
    for (const auto& table : *m_pList) {
        if (table->m_Language.m_bDefault)
            return table.get();
    }
    return nullptr;
}

CVYXLanguageFile* CLanguageSelector::SelectLanguage(int32_t nPrimary,
                                                    const std::vector<uint8_t>& secondary)
{
    CVYXLanguageFile* table = FindLanguageFile(nPrimary, secondary);
    if (!table)
        table = FindDefaultLanguageFile();
    if (!table) {
        NotifyError("Error finding language.");
        return nullptr;
    }
    m_pCurrent = table;
    return table;
}

CVYXLanguageFile* CLanguageSelector::SelectExactLanguage(const CVYXLanguageMap* language)
{
    if (!language)
        return nullptr;
    CVYXLanguageFile* table = FindLanguageFile(language->m_nPrimary, language->m_aSecondary);
    if (table)
        m_pCurrent = table;
    return table;
}

std::string CLanguageSelector::GetText(std::string_view id) const
{
    if (m_pCurrent) {
        // A message that exists with an empty text answers that empty text, not the id.
        if (const CVYXMessageID* message = m_pCurrent->FindMessage(id))
            return message->m_strText;
    }
    return std::string(id);
}

std::string CLanguageSelector::GetTextOrEmpty(std::string_view id) const
{
    const CVYXMessageID* message = m_pCurrent ? m_pCurrent->FindMessage(id) : nullptr;
    return message ? message->m_strText : std::string();
}

void CLanguageSelector::SetText(std::string_view id, std::string_view text)
{
    if (!m_pCurrent)
        return;
    if (CVYXMessageID* message = m_pCurrent->FindMessage(id)) {
        message->m_strText = text;
        return;
    }
    m_pCurrent->m_aMessages.emplace_back(id, std::string(text));
}
