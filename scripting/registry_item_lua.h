#pragma once
// One line of Lua for a key or value of the registry, as the editor's Import Registry Values
// command writes it: Registry.CreateKey for a key, Registry.SetValue for a value. Texts reach the
// line only through QuoteLuaString; the hive comes from a fixed table.
#include <array>
#include <cstdint>
#include <string>

struct SRegistryItem {
    enum Hive { kClassesRoot, kCurrentConfig, kCurrentUser, kLocalMachine, kUsers };
    enum Type : uint32_t { kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kMultiSz = 7 };

    Hive m_nHive = kLocalMachine;
    std::string m_strKeyPath;
    // A key has no value name; a value has one (the default value an empty one, still a value).
    bool m_bIsValue = false;
    std::string m_strValueName;
    uint32_t m_nType = kSz;
    // The value's bytes as stored: text ended by zero bytes, a little-endian DWORD, raw bytes.
    std::string m_Data;
};

// "HKEY_CLASSES_ROOT" ... "HKEY_USERS", by the hive's index.
const std::array<const char*, 5>& RegistryHiveNames();

// Mode 0 keys only, 1 values only, 2 both. Empty for an item the mode leaves out; a value of a type
// the client's registry actions cannot write gives a line comment naming it.
std::string RegistryItemToLua(const SRegistryItem& item, int mode);
