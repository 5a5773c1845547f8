#include "platform/memory_registry_store.h"

CMemoryRegistryStore::CMemoryRegistryStore()
{
    auto roots = std::make_shared<CRegistryRoots>();
    for (size_t i = 0; i < kRegistryHiveCount; ++i) {
        m_aRoots[i] = std::make_shared<CRegistryNode>("");
        roots->SetRoot(static_cast<ERegistryHive>(i), m_aRoots[i]);
    }
    SetRoots(std::move(roots));
}

CRegistryNode* CMemoryRegistryStore::Create(HKEY root, const std::string& subKey)
{
    CRegistryNode* node = nullptr;
    for (size_t i = 0; i < kRegistryHiveCount; ++i) {
        if (PredefinedKey(static_cast<ERegistryHive>(i)) == root)
            node = m_aRoots[i].get();
    }
    size_t depth = 0;
    size_t start = 0;
    while (node && start < subKey.size()) {
        size_t end = subKey.find('\\', start);
        if (end == std::string::npos)
            end = subKey.size();
        if (end - start > kRegistryMaxKeyName || ++depth > kRegistryMaxDepth)
            return nullptr;
        if (end > start)
            node = &node->AddSubKey(std::string_view(subKey).substr(start, end - start));
        start = end + 1;
    }
    return node;
}

bool CMemoryRegistryStore::RegCreateKey(HKEY root, const std::string& subKey)
{
    return Create(root, subKey) != nullptr;
}

bool CMemoryRegistryStore::RegSetValue(HKEY root, const std::string& subKey, const std::string& name,
                                       uint32_t type, std::string data)
{
    CRegistryNode* node = Create(root, subKey);
    if (!node)
        return false;
    node->SetValue(name, type, std::move(data));
    return true;
}
