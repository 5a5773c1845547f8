#pragma once
// The empty slot of a screen's element list, short enough for tests that spell out rows of slots.
#include "screens/screen_element_list.h"

#include <cstdint>

inline constexpr int32_t kEmpty = CScreenElementList::kEmptySlot;
