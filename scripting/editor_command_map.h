#pragma once
// The main frame's keyboard accelerators and the code editor's hot keys are two tables for the
// same editing commands. The map pairs each menu command with the editor's command and copies
// key strokes between the tables in both directions.
#include "scripting/editor_key_map.h"

#include <array>
#include <cstdint>
#include <vector>

// One entry of the frame's accelerator table, in the Windows shape (flags, virtual key, menu
// command), so the frame's own table can be adapted to it.
struct SAccelerator {
    enum : uint8_t { kVirtKey = 0x01, kShift = 0x04, kControl = 0x08, kAlt = 0x10 };

    uint8_t m_nFlags = 0;
    uint16_t m_nKey = 0;
    uint16_t m_nCommand = 0;

    bool operator==(const SAccelerator&) const = default;
};

using AcceleratorTable = std::vector<SAccelerator>;

class CEditorCommandMap {
public:
    static constexpr size_t kPairCount = 39;

    CEditorCommandMap();

    // For every pair: the command's hot keys are unbound, then every accelerator of the menu
    // command becomes a hot key of it (one stroke). Without a table the hot keys only go.
    void CopyAcceleratorsToEditor(const AcceleratorTable* accelerators, CEditorKeyMap& keys) const;
    // For every pair: the menu command's accelerators are replaced by the first strokes of the
    // editor command's hot keys (none when it has none). Nothing without a table.
    void CopyHotKeysToAccelerators(const CEditorKeyMap& keys, AcceleratorTable* accelerators) const;

    const std::array<uint16_t, kPairCount>& GetMenuIds() const { return m_aMenuIds; }
    const std::array<uint32_t, kPairCount>& GetEditorCommands() const { return m_aEditorCommands; }

private:
    std::array<uint16_t, kPairCount> m_aMenuIds{};
    std::array<uint32_t, kPairCount> m_aEditorCommands{};
};

// The menu command of the first accelerator whose key is key and whose Ctrl, Alt and Shift flags
// equal the three states exactly; 0 when there is none or no table.
uint16_t FindAcceleratorCommand(const AcceleratorTable* accelerators, uint16_t key, bool ctrl,
                                bool alt, bool shift);
