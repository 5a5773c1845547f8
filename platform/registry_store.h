#pragma once
// A registry with the Win32 shape: five predefined root keys, keys opened by a path below an open
// key, sub keys and values enumerated by index, values queried as a type and bytes, keys closed.
// Texts (key and value names, string data) are Windows-1252 bytes, as the ANSI calls give them;
// a string value's data ends with its zero byte, a multi-string's with two.
//
// The store serves a snapshot of key nodes: a key opened before the back-end loads new data keeps
// reading the old snapshot until it is closed. Calls may come from any thread.
#include "platform/registry_node.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;

// The Win32 answers the store gives.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_NO_MORE_ITEMS = 259;

// The predefined key of a hive.
HKEY PredefinedKey(ERegistryHive hive);

class CRegistryStore {
public:
    CRegistryStore();
    virtual ~CRegistryStore();
    CRegistryStore(const CRegistryStore&) = delete;
    CRegistryStore& operator=(const CRegistryStore&) = delete;

    // Opens subKey ("A\B", empty for the key itself) below an open or predefined key.
    long RegOpenKey(HKEY key, const std::string& subKey, HKEY* result);
    long RegCloseKey(HKEY key);
    // The name of the sub key at index; ERROR_NO_MORE_ITEMS past the last.
    long RegEnumKey(HKEY key, uint32_t index, std::string* name);
    // The name, type and bytes of the value at index; ERROR_NO_MORE_ITEMS past the last.
    long RegEnumValue(HKEY key, uint32_t index, std::string* name, uint32_t* type, std::string* data);
    // The value of that name ("" for the default value).
    long RegQueryValue(HKEY key, const std::string& name, uint32_t* type, std::string* data);

    // ---- the back-end's life ----
    // Whether the source exists at all (a Wine prefix was found); the memory store always does.
    virtual bool IsAvailable() const { return true; }
    // Whether Read has anything to do now (never read, or a source changed since).
    virtual bool NeedsReading() const { return false; }
    // Loads what changed; one message per source that could not be read ("file, line: what").
    virtual std::vector<std::string> Read(const std::atomic<int>* cancel);

    // The keys of the five roots as they stand now.
    std::shared_ptr<const CRegistryRoots> GetRoots() const;

protected:
    // Puts a new snapshot in force; keys already open keep theirs.
    void SetRoots(std::shared_ptr<const CRegistryRoots> roots);

private:
    struct SOpenKey {
        std::shared_ptr<const CRegistryRoots> m_pRoots;
        CRegistryNode m_Node;
    };
    bool Resolve(HKEY key, SOpenKey& open) const;

    mutable std::mutex m_Lock;
    std::shared_ptr<const CRegistryRoots> m_pRoots;
    std::map<HKEY, SOpenKey> m_OpenKeys;
    HKEY m_nNextKey = 1;
};
