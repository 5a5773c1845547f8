#pragma once
// Every key of a frame's shortcut table as accelerator entries, for a sweep that presses them
// all, the ones its menus do not show included.
#include "foundation/shortcut_table.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/accel.h>

inline std::vector<wxAcceleratorEntry> ShortcutTableKeys(const CShortcutTable& table)
{
    std::vector<wxAcceleratorEntry> keys;
    for (const CShortcut& shortcut : table.GetShortcuts()) {
        wxAcceleratorEntry entry;
        EXPECT_TRUE(entry.FromString("\t" + wxString::FromUTF8(shortcut.m_strKey))) << shortcut.m_strKey;
        keys.push_back(entry);
    }
    return keys;
}
