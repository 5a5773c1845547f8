#pragma once
// The data behind the registry store: a key of a tree with its values and sub keys, and the five
// root keys of one snapshot. A tree may stand in several places (a user's keys are both
// HKEY_CURRENT_USER and a key of HKEY_USERS), so trees are shared.
#include "platform/registry_tree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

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

// A key of a tree, as a small handle: copied freely, valid while its tree lives. A key where
// another tree is mounted stands for that tree's root. The null handle is no key.
class CRegistryNode {
public:
    CRegistryNode() = default;
    // The key, or the root of the tree mounted there.
    CRegistryNode(const CRegistryTree* tree, uint32_t key);

    explicit operator bool() const { return m_pTree != nullptr; }

    std::string_view GetName() const { return m_pTree->GetName(m_nKey); }
    size_t GetSubKeyCount() const { return m_pTree->GetSubKeyCount(m_nKey); }
    CRegistryNode GetSubKey(size_t index) const { return {m_pTree, m_pTree->GetSubKey(m_nKey, index)}; }
    // Names compare without regard to case (Windows-1252); null when missing.
    CRegistryNode FindSubKey(std::string_view name) const;
    size_t GetValueCount() const { return m_pTree->GetValueCount(m_nKey); }
    SRegistryValue GetValue(size_t index) const { return m_pTree->GetValue(m_nKey, index); }
    std::optional<SRegistryValue> FindValue(std::string_view name) const { return m_pTree->FindValue(m_nKey, name); }
    // A symbolic link: the path below HKEY_LOCAL_MACHINE the key stands for; empty for a key.
    std::string_view GetLinkTarget() const { return m_pTree->GetLinkTarget(m_nKey); }

private:
    const CRegistryTree* m_pTree = nullptr;
    uint32_t m_nKey = 0;
};

// The hives in the order the program numbers them.
enum class ERegistryHive { kClassesRoot, kCurrentConfig, kCurrentUser, kLocalMachine, kUsers };
constexpr size_t kRegistryHiveCount = 5;

class CRegistryRoots {
public:
    // Each hive an empty key.
    CRegistryRoots();

    CRegistryNode Root(ERegistryHive hive) const { return m_aRoots[static_cast<size_t>(hive)]; }
    // The hive is that key of tree (its root when none is given); the snapshot keeps tree alive.
    void SetRoot(ERegistryHive hive, std::shared_ptr<const CRegistryTree> tree, CRegistryNode key = {});

    // The key at path ("A\B", empty for from itself) below from, following symbolic links into
    // HKEY_LOCAL_MACHINE; null when a part is missing.
    CRegistryNode Open(CRegistryNode from, std::string_view path) const;

private:
    CRegistryNode OpenCountingLinks(CRegistryNode from, std::string_view path, int& hops) const;

    std::array<std::shared_ptr<const CRegistryTree>, kRegistryHiveCount> m_aTrees;
    std::array<CRegistryNode, kRegistryHiveCount> m_aRoots;
};
