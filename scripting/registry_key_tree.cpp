/*
 * Reads the registry for the key browser, one branch at a time. Each read splits the item's full
 * path into hive and key path, opens that key, enumerates it and closes it again. ReadChildren
 * also calls GetFirstSubKey for each child, so filling a branch opens every listed child once.
 */
#include "scripting/registry_key_tree.h"

#include "platform/ansi_text.h"
#include "platform/registry_store.h"
#include "scripting/registry_item_lua.h"

#include <algorithm>

namespace {

// The key of an item opened; 0 when it cannot be.
HKEY OpenItem(CRegistryStore& store, const std::string& fullPath)
{
    int hive = 0;
    std::string keyPath;
    HKEY key = 0;
    if (!CRegistryKeyTree::SplitFullPath(fullPath, hive, keyPath) ||
        store.RegOpenKey(PredefinedKey(static_cast<ERegistryHive>(hive)), keyPath, &key) != ERROR_SUCCESS)
        return 0;
    return key;
}

} // namespace

// The hive name matches in either letter case. "HKEY_USERS\A\B" gives hive 4 and key path "A\B";
// on false both outputs stay as they were.
bool CRegistryKeyTree::SplitFullPath(const std::string& fullPath, int& hive, std::string& keyPath)
{
    const size_t split = fullPath.find('\\');
    const std::string hiveName = fullPath.substr(0, split);
    const auto& names = RegistryHiveNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (AnsiEqualNoCase(hiveName, names[i])) {
            hive = static_cast<int>(i);
            keyPath = split == std::string::npos ? std::string() : fullPath.substr(split + 1);
            return true;
        }
    }
    return false;
}

std::string CRegistryKeyTree::GetFirstSubKey(const std::string& fullPath) const
{
    const HKEY key = OpenItem(m_Store, fullPath);
    if (!key)
        return {};
    std::string name;
    // Makes a key without sub keys, or a failed read, come back as empty whatever the call left in
    // name.
    if (m_Store.RegEnumKey(key, 0, &name) != ERROR_SUCCESS)
        name.clear();
    m_Store.RegCloseKey(key);
    return name;
}

std::vector<CRegistryKeyTree::SChild> CRegistryKeyTree::ReadChildren(const std::string& fullPath,
                                                                     const CancelFlag* cancel) const
{
    std::vector<SChild> children;
    const HKEY key = OpenItem(m_Store, fullPath);
    if (!key)
        return children;
    std::string name;
    // The flag is tested before each child, because each one costs a further open and enumeration.
    for (uint32_t i = 0; !IsCancelled(cancel) && m_Store.RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i)
        children.push_back({name, !GetFirstSubKey(fullPath + "\\" + name).empty()});
    m_Store.RegCloseKey(key);
    // Sorted only after the loop, as the enumeration goes by index and not by name.
    std::sort(children.begin(), children.end(), [](const SChild& a, const SChild& b) {
        return AnsiCompareNoCase(a.m_strName, b.m_strName) < 0;
    });
    return children;
}
