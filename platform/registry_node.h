#pragma once
// The data behind the registry store: a key with its values and sub keys, and the five root keys
// of one snapshot. A sub key may stand in several places (a user's keys are both
// HKEY_CURRENT_USER and a key of HKEY_USERS), so keys are shared.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The value types.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_DWORD_BIG_ENDIAN = 5;
constexpr uint32_t REG_LINK = 6;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_RESOURCE_LIST = 8;
constexpr uint32_t REG_QWORD = 11;

// The Win32 limits: longer names and deeper paths are refused.
constexpr size_t kRegistryMaxKeyName = 255;
constexpr size_t kRegistryMaxDepth = 512;

struct SRegistryValue {
    std::string m_strName;
    uint32_t m_nType = REG_NONE;
    std::string m_Data;
};

class CRegistryNode {
public:
    explicit CRegistryNode(std::string name) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    // Only for a key that is below no other yet (the index of a parent would not follow).
    void SetName(std::string name) { m_strName = std::move(name); }
    const std::vector<std::shared_ptr<CRegistryNode>>& GetSubKeys() const { return m_aSubKeys; }
    const std::vector<SRegistryValue>& GetValues() const { return m_aValues; }

    // Names compare without regard to case (Windows-1252).
    const CRegistryNode* FindSubKey(std::string_view name) const;
    const SRegistryValue* FindValue(std::string_view name) const;
    // The sub key of that name, made when missing.
    CRegistryNode& AddSubKey(std::string_view name);
    // Puts a key made elsewhere below this one, replacing one of the same name.
    void AttachSubKey(std::shared_ptr<CRegistryNode> key);
    // Replaces the value of that name, or adds it.
    void SetValue(std::string_view name, uint32_t type, std::string data);

    // A symbolic link: the path below HKEY_LOCAL_MACHINE the key stands for; empty for a key.
    const std::string& GetLinkTarget() const { return m_strLinkTarget; }
    void SetLinkTarget(std::string target) { m_strLinkTarget = std::move(target); }

private:
    std::string m_strName;
    std::vector<std::shared_ptr<CRegistryNode>> m_aSubKeys;
    std::vector<SRegistryValue> m_aValues;
    // Lower-case name to index, so big keys (the classes) are searched quickly.
    std::map<std::string, size_t> m_SubKeyIndex;
    std::string m_strLinkTarget;
};

// The hives in the order the program numbers them.
enum class ERegistryHive { kClassesRoot, kCurrentConfig, kCurrentUser, kLocalMachine, kUsers };
constexpr size_t kRegistryHiveCount = 5;

class CRegistryRoots {
public:
    CRegistryRoots();

    const CRegistryNode& Root(ERegistryHive hive) const { return *m_aRoots[static_cast<size_t>(hive)]; }
    void SetRoot(ERegistryHive hive, std::shared_ptr<const CRegistryNode> root);

    // The key at path ("A\B", empty for from itself) below from, following symbolic links into
    // HKEY_LOCAL_MACHINE; null when a part is missing.
    const CRegistryNode* Open(const CRegistryNode& from, std::string_view path) const;

private:
    const CRegistryNode* OpenCountingLinks(const CRegistryNode& from, std::string_view path, int& hops) const;

    std::array<std::shared_ptr<const CRegistryNode>, kRegistryHiveCount> m_aRoots;
};
