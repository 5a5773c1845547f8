/*
 * Holds one tree per hive and publishes all five once, in the constructor. Later writes go into
 * those same trees, not into a new snapshot, so keys already open see them too. Each write walks
 * or makes its path, changes the tree and then freezes it again.
 */
#include "platform/memory_registry_store.h"

CMemoryRegistryStore::CMemoryRegistryStore()
{
    auto roots = std::make_shared<CRegistryRoots>();
    for (size_t i = 0; i < kRegistryHiveCount; ++i) {
        m_aTrees[i] = std::make_shared<CRegistryTree>();
        m_aTrees[i]->Freeze();
        roots->SetRoot(static_cast<ERegistryHive>(i), m_aTrees[i]);
    }
    SetRoots(std::move(roots));
}

CRegistryTree* CMemoryRegistryStore::Create(HKEY root, const std::string& subKey, uint32_t& key)
{
    CRegistryTree* tree = nullptr;
    for (size_t i = 0; i < kRegistryHiveCount; ++i) {
        if (PredefinedKey(static_cast<ERegistryHive>(i)) == root)
            tree = m_aTrees[i].get();
    }
    key = CRegistryTree::kRoot;
    size_t depth = 0;
    size_t start = 0;
    while (tree && start < subKey.size()) {
        // Parts run from one backslash to the next; an empty part, as between two backslashes in a
        // row, makes no key but still counts towards the depth.
        size_t end = subKey.find('\\', start);
        if (end == std::string::npos)
            end = subKey.size();
        if (end - start > kRegistryMaxKeyName || ++depth > kRegistryMaxDepth)
            return nullptr;
        if (end > start)
            key = tree->AddSubKey(key, std::string_view(subKey).substr(start, end - start));
        start = end + 1;
    }
    return tree;
}

bool CMemoryRegistryStore::RegCreateKey(HKEY root, const std::string& subKey)
{
    uint32_t key = 0;
    CRegistryTree* tree = Create(root, subKey, key);
    if (!tree)
        return false;
    // New keys are counted at once but get their place for reading by index only here.
    tree->Freeze();
    return true;
}

bool CMemoryRegistryStore::RegSetValue(HKEY root, const std::string& subKey, const std::string& name,
                                       uint32_t type, std::string data)
{
    uint32_t key = 0;
    CRegistryTree* tree = Create(root, subKey, key);
    if (!tree)
        return false;
    tree->SetValue(key, name, type, data);
    tree->Freeze();
    return true;
}
