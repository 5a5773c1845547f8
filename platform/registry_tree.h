#pragma once
// The keys and values of one registry file, or of a registry built in memory, held flat: names and
// data are spans of one text buffer (a file's text, decoded in place while it is read, so nothing is
// copied), keys and values are small records of offsets into it, and one hash index finds a key by
// its parent and name. A tree of a large file takes little more than the file itself.
//
// A tree is built on one thread, frozen (sub keys and values put in order for reading by index),
// and read from any thread afterwards; it is changed again only before other threads read it.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A value as read: views into the tree, valid while the tree lives.
struct SRegistryValue {
    std::string_view m_strName;
    uint32_t m_nType = 0;
    std::string_view m_Data;
};

class CRegistryTree {
public:
    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;

    // The text the names and data given later may lie in; its size never changes.
    explicit CRegistryTree(std::string text = {});

    const std::string& GetText() const { return m_Text; }
    // Puts decoded bytes at offset at of the text, over text already read that is at least as
    // long, and gives where they now lie.
    std::string_view Rewrite(size_t at, std::string_view bytes);

    // ---- building ----
    void SetRootName(std::string_view name);
    // The sub key of that name (compared without regard to case), made when missing.
    uint32_t AddSubKey(uint32_t parent, std::string_view name);
    // Replaces the value of that name in its place, or adds it after the others.
    void SetValue(uint32_t key, std::string_view name, uint32_t type, std::string_view data);
    // key is a symbolic link to that path below HKEY_LOCAL_MACHINE.
    void SetLinkTarget(uint32_t key, std::string target);
    // Puts the root of another tree below this root, in place of a key of its name.
    void Mount(std::shared_ptr<const CRegistryTree> tree);
    // Orders sub keys and values for reading by index; once building is done.
    void Freeze();

    // ---- reading ----
    std::string_view GetName(uint32_t key) const;
    size_t GetSubKeyCount(uint32_t key) const { return m_Keys[key].m_nSubKeyCount; }
    uint32_t GetSubKey(uint32_t key, size_t index) const;
    // kNone when missing.
    uint32_t FindSubKey(uint32_t key, std::string_view name) const;
    size_t GetValueCount(uint32_t key) const { return m_Keys[key].m_nValueCount; }
    SRegistryValue GetValue(uint32_t key, size_t index) const;
    std::optional<SRegistryValue> FindValue(uint32_t key, std::string_view name) const;
    // Empty for a key that is no link.
    std::string_view GetLinkTarget(uint32_t key) const;
    // The tree whose root stands at key, or null.
    const CRegistryTree* GetMounted(uint32_t key) const;

private:
    // Offsets below the text's size are in the text, the others in m_Extra.
    struct SKey {
        uint32_t m_nName;
        uint32_t m_nNameSize;
        uint32_t m_nParent;
        uint32_t m_nSubKeyBegin;
        uint32_t m_nSubKeyCount;
        // The values as a chain, newest first, while building; then in order from m_nValueBegin.
        uint32_t m_nNewestValue;
        uint32_t m_nValueBegin;
        uint32_t m_nValueCount;
    };
    struct SValue {
        uint32_t m_nName;
        uint32_t m_nNameSize;
        uint32_t m_nData;
        uint32_t m_nDataSize;
        uint32_t m_nType;
        uint32_t m_nOlder;
    };

    // The offset of bytes: where they lie in the text, else a copy kept in m_Extra.
    uint32_t Place(std::string_view bytes);
    std::string_view Span(uint32_t offset, uint32_t size) const;
    SRegistryValue ValueAt(uint32_t value) const;
    static size_t HashOf(uint32_t parent, std::string_view name);
    // The slot of the key of that parent and name, or the empty slot where it would go.
    size_t SlotOf(uint32_t parent, std::string_view name) const;
    void GrowIndex();

    std::string m_Text;
    std::string m_Extra;
    // Deques: growing never copies what is there, so a big tree never stands twice in memory.
    std::deque<SKey> m_Keys;
    std::deque<SValue> m_Values;
    std::vector<uint32_t> m_SubKeyOrder;
    std::vector<uint32_t> m_ValueOrder;
    // Open addressing over key numbers; kNone marks an empty slot; the size is a power of two.
    std::vector<uint32_t> m_Index;
    std::unordered_map<uint32_t, std::string> m_LinkTargets;
    std::unordered_map<uint32_t, std::shared_ptr<const CRegistryTree>> m_Mounts;
};
