/*
 * Keeps the pictures in one vector whose order is their age, so no time stamps are needed: Find
 * moves a hit to the back, and Add appends there and trims the front.
 */
#include "designer/screen_preview_cache.h"

#include <algorithm>

CScreenPreviewCacheEntry* CScreenPreviewCache::Find(uint64_t nKey)
{
    auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                              [nKey](const auto& entry) { return entry->m_nKey == nKey; });
    if (found == m_aEntries.end())
        return nullptr;
    // Finding B in A B C D leaves A C D B; only the owning pointers move, so entry addresses stay
    // valid.
    std::rotate(found, found + 1, m_aEntries.end());
    return m_aEntries.back().get();
}

CScreenPreviewCacheEntry* CScreenPreviewCache::Add(std::unique_ptr<CScreenPreviewCacheEntry> entry)
{
    m_aEntries.push_back(std::move(entry));
    if (m_aEntries.size() > kMaxEntries) {
        const auto excess = static_cast<std::ptrdiff_t>(m_aEntries.size() - kMaxEntries);
        m_aEntries.erase(m_aEntries.begin(), m_aEntries.begin() + excess);
    }
    return m_aEntries.back().get();
}

bool CScreenPreviewCache::Contains(uint64_t nKey) const
{
    return std::any_of(m_aEntries.begin(), m_aEntries.end(),
                       [nKey](const auto& entry) { return entry->m_nKey == nKey; });
}
