/*
 * Answers Win32-style registry calls from a snapshot of the roots. Resolve turns a handle into an
 * SOpenKey, a node with a share in its snapshot, and the calls then read through that copy without
 * holding the lock. m_Lock guards the current roots, the table of open keys and the handle
 * counter; it is not recursive, so it must not be held when Resolve is called.
 */
#include "platform/registry_store.h"

namespace {

bool PredefinedHive(HKEY key, ERegistryHive& hive)
{
    switch (key) {
    case HKEY_CLASSES_ROOT: hive = ERegistryHive::kClassesRoot; return true;
    case HKEY_CURRENT_CONFIG: hive = ERegistryHive::kCurrentConfig; return true;
    case HKEY_CURRENT_USER: hive = ERegistryHive::kCurrentUser; return true;
    case HKEY_LOCAL_MACHINE: hive = ERegistryHive::kLocalMachine; return true;
    case HKEY_USERS: hive = ERegistryHive::kUsers; return true;
    default: return false;
    }
}

} // namespace

HKEY PredefinedKey(ERegistryHive hive)
{
    // Indexed by ERegistryHive, so the order must follow the enum, not the handle values:
    // kCurrentConfig is 1 but its key is 0x80000005.
    static constexpr std::array<HKEY, kRegistryHiveCount> keys = {
        HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};
    return keys[static_cast<size_t>(hive)];
}

// Starts with empty hives, so predefined keys resolve before the first SetRoots.
CRegistryStore::CRegistryStore() : m_pRoots(std::make_shared<const CRegistryRoots>()) {}

CRegistryStore::~CRegistryStore() = default;

std::vector<std::string> CRegistryStore::Read(const std::atomic<int>*)
{
    return {};
}

std::shared_ptr<const CRegistryRoots> CRegistryStore::GetRoots() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_pRoots;
}

void CRegistryStore::SetRoots(std::shared_ptr<const CRegistryRoots> roots)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only the pointer is swapped: the old snapshot lives on until the last open key or caller
    // holding it lets go.
    m_pRoots = std::move(roots);
}

bool CRegistryStore::Resolve(HKEY key, SOpenKey& open) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    ERegistryHive hive;
    if (PredefinedHive(key, hive)) {
        // Predefined keys follow the current snapshot on each call, while opened handles stay with
        // the one they were opened in.
        open.m_pRoots = m_pRoots;
        open.m_Node = m_pRoots->Root(hive);
        return true;
    }
    const auto found = m_OpenKeys.find(key);
    if (found == m_OpenKeys.end())
        return false;
    open = found->second;
    return true;
}

long CRegistryStore::RegOpenKey(HKEY key, const std::string& subKey, HKEY* result)
{
    SOpenKey parent;
    if (!result || !Resolve(key, parent))
        return ERROR_INVALID_HANDLE;
    // The new key stays in its parent's snapshot, even if SetRoots has run since the parent was
    // opened.
    SOpenKey opened{parent.m_pRoots, parent.m_pRoots->Open(parent.m_Node, subKey)};
    if (!opened.m_Node)
        return ERROR_FILE_NOT_FOUND;
    std::lock_guard<std::mutex> lock(m_Lock);
    // Handles count up and skip the predefined range, so a closed handle is never reused soon.
    if (m_nNextKey >= HKEY_CLASSES_ROOT)
        m_nNextKey = 1;
    *result = m_nNextKey++;
    m_OpenKeys[*result] = std::move(opened);
    return ERROR_SUCCESS;
}

long CRegistryStore::RegCloseKey(HKEY key)
{
    ERegistryHive hive;
    // Predefined keys are never in the table, so closing one succeeds and changes nothing.
    if (PredefinedHive(key, hive))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_OpenKeys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long CRegistryStore::RegEnumKey(HKEY key, uint32_t index, std::string* name)
{
    SOpenKey open;
    if (!Resolve(key, open))
        return ERROR_INVALID_HANDLE;
    if (index >= open.m_Node.GetSubKeyCount())
        return ERROR_NO_MORE_ITEMS;
    if (name)
        *name = open.m_Node.GetSubKey(index).GetName();
    return ERROR_SUCCESS;
}

long CRegistryStore::RegEnumValue(HKEY key, uint32_t index, std::string* name, uint32_t* type,
                                  std::string* data)
{
    SOpenKey open;
    if (!Resolve(key, open))
        return ERROR_INVALID_HANDLE;
    if (index >= open.m_Node.GetValueCount())
        return ERROR_NO_MORE_ITEMS;
    // value holds views into the tree; open keeps the tree alive until they are copied out.
    const SRegistryValue value = open.m_Node.GetValue(index);
    if (name)
        *name = value.m_strName;
    if (type)
        *type = value.m_nType;
    if (data)
        *data = value.m_Data;
    return ERROR_SUCCESS;
}

long CRegistryStore::RegQueryValue(HKEY key, const std::string& name, uint32_t* type, std::string* data)
{
    SOpenKey open;
    if (!Resolve(key, open))
        return ERROR_INVALID_HANDLE;
    const std::optional<SRegistryValue> value = open.m_Node.FindValue(name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Either output may be null, so a caller can ask just whether the value exists.
    if (type)
        *type = value->m_nType;
    if (data)
        *data = value->m_Data;
    return ERROR_SUCCESS;
}
