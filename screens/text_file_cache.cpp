/*
 * Lookups scan m_Entries from the front and a hit moves its entry there, so the back holds the
 * text unused for longest, which Keep evicts first. m_nBytes has to equal the sum of the listed
 * text sizes, so both methods change the list under m_Lock.
 */
#include "screens/text_file_cache.h"

#include <algorithm>

CTextFileCache& CTextFileCache::Shared()
{
    static CTextFileCache cache;
    return cache;
}

std::shared_ptr<const std::string> CTextFileCache::Find(const std::filesystem::path& file, uintmax_t size,
                                                        std::filesystem::file_time_type time)
{
    const std::lock_guard lock(m_Lock);
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&file](const SEntry& entry) { return entry.m_File == file; });
    if (found == m_Entries.end() || found->m_nSize != size || found->m_Time != time)
        return nullptr;
    // Splicing relinks the node within the list, so found stays valid for the next line.
    m_Entries.splice(m_Entries.begin(), m_Entries, found);
    return found->m_pText;
}

void CTextFileCache::Keep(const std::filesystem::path& file, uintmax_t size, std::filesystem::file_time_type time,
                          std::shared_ptr<const std::string> text)
{
    if (!text || text->size() > kMaxBytes)
        return;
    const std::lock_guard lock(m_Lock);
    const auto older = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&file](const SEntry& entry) { return entry.m_File == file; });
    if (older != m_Entries.end()) {
        m_nBytes -= older->m_pText->size();
        m_Entries.erase(older);
    }
    m_nBytes += text->size();
    m_Entries.push_front({file, size, time, std::move(text)});
    // The new entry sits at the front and fits by itself, since larger texts were refused above,
    // so the loop ends before reaching it.
    while (m_nBytes > kMaxBytes) {
        m_nBytes -= m_Entries.back().m_pText->size();
        m_Entries.pop_back();
    }
}
