#pragma once
// A registry held in memory and written through the store's own calls: what tests read the
// registry features against. Keys and values are set up before other threads read them.
#include "platform/registry_store.h"

class CMemoryRegistryStore : public CRegistryStore {
public:
    CMemoryRegistryStore();

    // Makes the key (and the keys above it) below a predefined key; false for any other handle
    // or a name longer than the registry allows.
    bool RegCreateKey(HKEY root, const std::string& subKey);
    // Sets a value of the key, making the key when missing.
    bool RegSetValue(HKEY root, const std::string& subKey, const std::string& name, uint32_t type,
                     std::string data);

private:
    // The tree of root with the key made in it (key), or null.
    CRegistryTree* Create(HKEY root, const std::string& subKey, uint32_t& key);

    std::array<std::shared_ptr<CRegistryTree>, kRegistryHiveCount> m_aTrees;
};
