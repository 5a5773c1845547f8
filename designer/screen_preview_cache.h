#pragma once
// The pictures a preview control keeps, keyed by screen instance id. At most 64: showing a
// picture makes it the most recent, and adding one beyond the limit drops the least recently
// shown.
#include "designer/screen_preview_cache_entry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CScreenPreviewCache {
public:
    static constexpr size_t kMaxEntries = 64;

    // The entry of the key, made the most recently shown; null when there is none.
    CScreenPreviewCacheEntry* Find(uint64_t nKey);
    // Adds the entry as the most recently shown, dropping the least recently shown ones beyond
    // the limit; the entry added.
    CScreenPreviewCacheEntry* Add(std::unique_ptr<CScreenPreviewCacheEntry> entry);
    void Clear() { m_aEntries.clear(); }
    size_t GetCount() const { return m_aEntries.size(); }
    // Whether an entry of the key is kept (without touching its place).
    bool Contains(uint64_t nKey) const;

private:
    std::vector<std::unique_ptr<CScreenPreviewCacheEntry>> m_aEntries; // least recent first
};
