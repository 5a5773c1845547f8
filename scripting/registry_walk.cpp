/*
 * Walks a registry key depth first and hands each key and value to a callback. WalkKey reports the
 * key, then its values, then calls itself for the sub keys. MakeScript runs the walk with a
 * callback that turns each item into script text and shows progress.
 */
#include "scripting/registry_walk.h"

#include "platform/registry_store.h"

namespace {

// Closes the key however the walk of it ends.
class CKeyCloser {
public:
    CKeyCloser(CRegistryStore& store, HKEY key) : m_Store(store), m_hKey(key) {}
    ~CKeyCloser() { m_Store.RegCloseKey(m_hKey); }
    CKeyCloser(const CKeyCloser&) = delete;
    CKeyCloser& operator=(const CKeyCloser&) = delete;

private:
    CRegistryStore& m_Store;
    HKEY m_hKey;
};

} // namespace

CRegistryWalk::CRegistryWalk(CRegistryStore& store, SRegistryItem::Hive hive, std::string keyPath, bool recurse)
    : m_Store(store), m_nHive(hive), m_strKeyPath(std::move(keyPath)), m_bRecurse(recurse)
{
}

bool CRegistryWalk::Run(const CancelFlag* cancel, const Visit& visit)
{
    // Both pointers refer to the caller's objects and are meant only for the walk started here.
    m_pCancel = cancel;
    m_pVisit = &visit;
    return WalkKey(m_strKeyPath, true, 0);
}

bool CRegistryWalk::WalkKey(const std::string& path, bool withContents, size_t depth)
{
    HKEY key = 0;
    // The starting key has depth 0. The limit bounds the recursion; a deeper key is refused like
    // one that cannot be opened.
    if (IsCancelled(m_pCancel) || depth > kRegistryMaxDepth ||
        m_Store.RegOpenKey(PredefinedKey(static_cast<ERegistryHive>(m_nHive)), path, &key) != ERROR_SUCCESS)
        return false;
    CKeyCloser closer(m_Store, key);
    SRegistryItem item;
    item.m_nHive = m_nHive;
    item.m_strKeyPath = path;
    (*m_pVisit)(item);
    if (!withContents)
        return true;
    // The same item serves all values: hive and key path stay, and the enumeration fills in name,
    // type and data.
    item.m_bIsValue = true;
    for (uint32_t i = 0; m_Store.RegEnumValue(key, i, &item.m_strValueName, &item.m_nType, &item.m_Data) ==
                         ERROR_SUCCESS;
         ++i) {
        if (IsCancelled(m_pCancel))
            return false;
        (*m_pVisit)(item);
    }
    std::string name;
    for (uint32_t i = 0; m_Store.RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i) {
        // At the hive itself the path is empty, and joining would put a backslash in front of the
        // name.
        const std::string subPath = path.empty() ? name : path + "\\" + name;
        // Without recurse a sub key is still reported, but not its contents. One that fails to
        // open is skipped and its siblings go on; only a cancel ends the whole walk.
        if (!WalkKey(subPath, m_bRecurse, depth + 1) && IsCancelled(m_pCancel))
            return false;
    }
    return true;
}

std::string CRegistryWalk::MakeScript(int mode, const CancelFlag* cancel, IProgressStatus* progress)
{
    std::string script = "\r\n-- Values imported from the Registry:\r\n";
    const std::string hive = RegistryHiveNames()[static_cast<size_t>(m_nHive)];
    Run(cancel, [&](const SRegistryItem& item) {
        script += RegistryItemToLua(item, mode) + "\r\n";
        if (progress)
            progress->SetStatusText("Importing Registry values...\r\n" + hive +
                                    (item.m_strKeyPath.empty() ? "" : "\\" + item.m_strKeyPath));
    });
    return script;
}
