#pragma once
// What the registry key browser shows, without its window: the five hives, the path of an item
// ("HKEY_CURRENT_USER\Software\Acme") split into hive index and key path, and the sub keys an item
// gets. A branch is read only when it opens; until then an item with sub keys holds one
// placeholder child (its first sub key's name, or "TEMP" under a branch just filled) so that it
// shows an expand button.
#include "foundation/progress.h"

#include <string>
#include <vector>

class CRegistryStore;

class CRegistryKeyTree {
public:
    static constexpr const char* kPlaceholder = "TEMP";

    explicit CRegistryKeyTree(CRegistryStore& store) : m_Store(store) {}

    // Splits a full path at its first backslash: the hive's index and the key path below it
    // (empty for a hive itself). False for a name that is not a hive.
    static bool SplitFullPath(const std::string& fullPath, int& hive, std::string& keyPath);

    // The name of the item's first sub key, or empty when it has none or cannot be opened.
    std::string GetFirstSubKey(const std::string& fullPath) const;

    struct SChild {
        std::string m_strName;
        bool m_bHasSubKeys = false;
    };
    // The item's sub keys sorted by name (ignoring case), each saying whether it has sub keys of
    // its own; cancel stops the reading, the children read so far stay.
    std::vector<SChild> ReadChildren(const std::string& fullPath, const CancelFlag* cancel) const;

private:
    CRegistryStore& m_Store;
};
