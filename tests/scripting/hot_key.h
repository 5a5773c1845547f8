#pragma once
// Hot keys for the scripting tests, spelled as the strokes they stand for.
#include "scripting/editor_key_map.h"

#include <cstdint>

// One stroke, or two when the second modifiers or key are given.
inline SHotKey Key(uint8_t modifiers, uint32_t key, uint8_t modifiers2 = 0, uint32_t key2 = 0)
{
    SHotKey hotKey;
    hotKey.m_nModifiers = modifiers;
    hotKey.m_nKey = key;
    hotKey.m_nModifiers2 = modifiers2;
    hotKey.m_nKey2 = key2;
    return hotKey;
}
