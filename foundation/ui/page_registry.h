#pragma once
// The pages a sheet or wizard can show, registered by the windows library that owns each page
// under a key that also gives the pages' order. A page registered again under its key replaces
// the earlier one (a second session in one process registers its pages again); a key nobody
// registered finds nothing.
#include <map>
#include <utility>

template <class Key, class Entry>
class CPageRegistry {
public:
    void Register(Key key, Entry entry) { m_Entries.insert_or_assign(std::move(key), std::move(entry)); }
    void Clear() { m_Entries.clear(); }

    // The entry of the key, or null.
    const Entry* Find(const Key& key) const
    {
        const auto found = m_Entries.find(key);
        return found == m_Entries.end() ? nullptr : &found->second;
    }
    // Every entry, in key order.
    const std::map<Key, Entry>& Entries() const { return m_Entries; }

private:
    std::map<Key, Entry> m_Entries;
};
