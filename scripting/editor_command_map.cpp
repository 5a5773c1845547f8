/*
 * Translates key strokes between the frame's accelerators and the editor's hot keys through a
 * fixed table of command pairs. Either copy direction first removes the target's strokes for a
 * paired command and then adds the source's, so the source wins. Commands outside the table are
 * not copied.
 */
#include "scripting/editor_command_map.h"

#include <algorithm>

namespace {

struct SPair {
    uint16_t menuId;
    uint32_t editorCommand;
};

// The order of the pairs matters when two menu commands share a stroke: copying to the editor
// gives it to the later pair, since each Bind takes the stroke from its previous owner.
constexpr SPair kPairs[CEditorCommandMap::kPairCount] = {
    {57643, 129},  {57644, 139},  {57635, 197},  {57634, 198},  {57637, 140},  {32776, 137},
    {57636, 178},  {57641, 169},  {32780, 1001}, {32781, 204},  {32782, 207},  {32785, 208},
    {32783, 205},  {32784, 206},  {32786, 209},  {32787, 213},  {32788, 214},  {32789, 215},
    {32790, 216},  {32791, 217},  {32792, 218},  {32793, 219},  {32794, 220},  {32795, 221},
    {32796, 222},  {32797, 223},  {32798, 185},  {32850, 1002}, {32851, 1003}, {32852, 1004},
    {32853, 1005}, {32854, 1006}, {32855, 1007}, {57607, 1008}, {32857, 1009}, {32858, 1010},
    {32859, 1011}, {32775, 195},  {32779, 1012},
};

// Flags are translated one by one because the bit values differ: an accelerator's Alt is 0x10,
// while a stored hot key allows modifiers only up to 7.
SHotKey ToHotKey(const SAccelerator& accelerator)
{
    SHotKey key;
    if (accelerator.m_nFlags & SAccelerator::kAlt)
        key.m_nModifiers |= SHotKey::kAlt;
    if (accelerator.m_nFlags & SAccelerator::kControl)
        key.m_nModifiers |= SHotKey::kCtrl;
    if (accelerator.m_nFlags & SAccelerator::kShift)
        key.m_nModifiers |= SHotKey::kShift;
    key.m_nKey = accelerator.m_nKey;
    return key;
}

SAccelerator ToAccelerator(const SHotKey& key, uint16_t command)
{
    SAccelerator accelerator;
    // Marks the key as a virtual-key code instead of a character. Ctrl+Shift gives 0x01 + 0x08 +
    // 0x04 = 0x0D.
    accelerator.m_nFlags = SAccelerator::kVirtKey;
    if (key.m_nModifiers & SHotKey::kAlt)
        accelerator.m_nFlags |= SAccelerator::kAlt;
    if (key.m_nModifiers & SHotKey::kCtrl)
        accelerator.m_nFlags |= SAccelerator::kControl;
    if (key.m_nModifiers & SHotKey::kShift)
        accelerator.m_nFlags |= SAccelerator::kShift;
    accelerator.m_nKey = static_cast<uint16_t>(key.m_nKey);
    accelerator.m_nCommand = command;
    return accelerator;
}

} // namespace

CEditorCommandMap::CEditorCommandMap()
{
    for (size_t i = 0; i < kPairCount; ++i) {
        m_aMenuIds[i] = kPairs[i].menuId;
        m_aEditorCommands[i] = kPairs[i].editorCommand;
    }
}

void CEditorCommandMap::CopyAcceleratorsToEditor(const AcceleratorTable* accelerators,
                                                 CEditorKeyMap& keys) const
{
    for (size_t i = 0; i < kPairCount; ++i) {
        // GetHotKeys returns a copy, so the bindings can be removed while looping.
        for (const SHotKey& key : keys.GetHotKeys(m_aEditorCommands[i]))
            keys.Unbind(key);
        if (!accelerators)
            continue;
        for (const SAccelerator& accelerator : *accelerators) {
            // Bind also takes the stroke from any other command that held it, even one outside the
            // table.
            if (accelerator.m_nCommand == m_aMenuIds[i])
                keys.Bind(ToHotKey(accelerator), m_aEditorCommands[i]);
        }
    }
}

void CEditorCommandMap::CopyHotKeysToAccelerators(const CEditorKeyMap& keys,
                                                  AcceleratorTable* accelerators) const
{
    if (!accelerators)
        return;
    for (size_t i = 0; i < kPairCount; ++i) {
        const uint16_t menuId = m_aMenuIds[i];
        // Removed even when the editor command has no hot key, so unbinding a command in the
        // editor also clears its accelerator.
        std::erase_if(*accelerators,
                      [&](const SAccelerator& entry) { return entry.m_nCommand == menuId; });
        // A second stroke has no place in an accelerator: only the first is kept.
        for (const SHotKey& key : keys.GetHotKeys(m_aEditorCommands[i])) {
            // New entries go to the end. If an earlier entry has the same stroke,
            // FindAcceleratorCommand returns that one.
            if (key.m_nKey != 0)
                accelerators->push_back(ToAccelerator(key, menuId));
        }
    }
}

uint16_t FindAcceleratorCommand(const AcceleratorTable* accelerators, uint16_t key, bool ctrl,
                                bool alt, bool shift)
{
    if (!accelerators)
        return 0;
    auto matches = [&](const SAccelerator& entry) {
        // Each flag test is turned into a bool before comparing, as the raw bit 0x08 would not
        // equal true. Extra modifiers prevent a match: Ctrl+Shift+Z does not find an entry for
        // Ctrl+Z.
        return entry.m_nKey == key && ((entry.m_nFlags & SAccelerator::kControl) != 0) == ctrl &&
               ((entry.m_nFlags & SAccelerator::kAlt) != 0) == alt &&
               ((entry.m_nFlags & SAccelerator::kShift) != 0) == shift;
    };
    auto found = std::find_if(accelerators->begin(), accelerators->end(), matches);
    return found == accelerators->end() ? 0 : found->m_nCommand;
}
