#pragma once
// The code editor's hot keys: which key strokes run which editor command. All editors share one
// table. Its whole-table block and the 16-byte hot-key record are little-endian forms of our own,
// stored base64 in "_codeprefs.xml".
//
// Hot-key record: byte modifiers (1 Shift, 2 Ctrl, 4 Alt), 3 zero bytes, 32-bit key, byte second
// modifiers, 3 zero bytes, 32-bit second key (0: a single stroke). Keys are Windows virtual-key
// codes. Table block: 32-bit count, then per binding the 32-bit command and its record.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SHotKey {
    enum : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };
    static constexpr size_t kRecordSize = 16;

    uint8_t m_nModifiers = 0;
    uint32_t m_nKey = 0;
    uint8_t m_nModifiers2 = 0;
    uint32_t m_nKey2 = 0;

    bool operator==(const SHotKey&) const = default;
    std::string ToRecord() const;
    // False for a record of another size or with modifier bits beyond the three.
    static bool FromRecord(std::string_view record, SHotKey& key);
};

class CEditorKeyMap {
public:
    // Editor command codes the program itself binds.
    enum : uint32_t {
        kUndo = 129,
        kSelectAll = 137,
        kShowCallTip = 243,
        kFindIncremental = 176,
    };

    // Starts with the defaults (ResetToDefaults), without the program's adjustments.
    CEditorKeyMap();

    // The editor's own default hot keys.
    void ResetToDefaults();
    // The program's changes to the defaults: Select All on Ctrl+A instead of its default, Undo
    // on Ctrl+Z, the call tip on Ctrl+Shift+Space, incremental find on Ctrl+Shift+F.
    void ApplyProgramDefaults();

    // The command's hot keys in binding order.
    std::vector<SHotKey> GetHotKeys(uint32_t command) const;
    // Binds a key to a command; a key stroke runs one command, so an older binding of the same
    // key goes.
    void Bind(const SHotKey& key, uint32_t command);
    void Unbind(const SHotKey& key);
    // The command a key is bound to, or 0.
    uint32_t FindCommand(const SHotKey& key) const;

    std::string GetBlock() const;
    // Replaces every binding; a block of the wrong size or with a bad record is refused (false)
    // and the table stays as it was.
    bool SetBlock(std::string_view block);

    const std::vector<std::pair<uint32_t, SHotKey>>& GetBindings() const { return m_aBindings; }

private:
    std::vector<std::pair<uint32_t, SHotKey>> m_aBindings;
};
