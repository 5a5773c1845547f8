/*
 * Checks how menu accelerators and the editor's hot keys are kept in step. The command map pairs a
 * menu command with an editor command by position. Copying one way turns the accelerators of
 * paired commands into hot keys, copying the other way rebuilds those accelerators from the hot
 * keys, and entries of commands outside the map stay. The last test looks up a command in such a
 * table by key and modifier state.
 */
#include "scripting/editor_command_map.h"

#include "hot_key.h"

#include <gtest/gtest.h>

namespace {

// As constant expressions these can be combined in the braced entries below without a narrowing
// error, though C++ computes the combination as int.
constexpr uint8_t kVirt = SAccelerator::kVirtKey;
constexpr uint8_t kCtrl = SAccelerator::kControl;
constexpr uint8_t kAlt = SAccelerator::kAlt;
constexpr uint8_t kShift = SAccelerator::kShift;

} // namespace

TEST(EditorCommandMap, PairsMenuCommandsWithEditorCommands)
{
    CEditorCommandMap map;
    EXPECT_EQ(map.GetMenuIds()[0], 57643);
    EXPECT_EQ(map.GetEditorCommands()[0], 129u);
    EXPECT_EQ(map.GetMenuIds()[16], 32788);
    EXPECT_EQ(map.GetEditorCommands()[25], 223u);
    EXPECT_EQ(map.GetMenuIds()[38], 32779);
    EXPECT_EQ(map.GetEditorCommands()[38], 1012u);
}

TEST(EditorCommandMap, TwoAcceleratorsBecomeTwoHotKeysAndComeBack)
{
    CEditorCommandMap map;
    CEditorKeyMap keys;
    AcceleratorTable frame = {{kVirt | kCtrl, 'Z', 57643},
                              {kVirt | kAlt, 0x08, 57643},
                              {kVirt, 0x70, 40000}}; // F1 on a command outside the map
    map.CopyAcceleratorsToEditor(&frame, keys);
    EXPECT_EQ(keys.GetHotKeys(129),
              (std::vector<SHotKey>{Key(SHotKey::kCtrl, 'Z'), Key(SHotKey::kAlt, 0x08)}));
    // Commands of the map without an accelerator lose their hot keys.
    EXPECT_TRUE(keys.GetHotKeys(198).empty());

    map.CopyHotKeysToAccelerators(keys, &frame);
    // Entries of mapped commands are removed and added again at the end, so the F1 entry moves
    // from last place to first.
    AcceleratorTable expected = {
        {kVirt, 0x70, 40000}, {kVirt | kCtrl, 'Z', 57643}, {kVirt | kAlt, 0x08, 57643}};
    EXPECT_EQ(frame, expected);

    // Without a table the editor's keys only go, and hot keys change no table.
    map.CopyAcceleratorsToEditor(nullptr, keys);
    EXPECT_TRUE(keys.GetHotKeys(129).empty());
    map.CopyHotKeysToAccelerators(keys, nullptr);
}

TEST(EditorCommandMap, HotKeysReplaceTheMenuCommandsAccelerators)
{
    CEditorCommandMap map;
    CEditorKeyMap keys;
    // Starts without bindings, so the two below are the only hot keys.
    keys.SetBlock(std::string(4, '\0'));
    // A two-stroke hot key (Ctrl+K, Ctrl+B) for Toggle Bookmark keeps its first stroke only.
    keys.Bind(Key(SHotKey::kCtrl, 'K', SHotKey::kCtrl, 'B'), 204);
    keys.Bind(Key(SHotKey::kCtrl | SHotKey::kShift | SHotKey::kAlt, 'S'), 1002);
    AcceleratorTable frame = {{kVirt | kCtrl, 'C', 57634}, // Copy: no hot key now, so it goes
                              {kVirt | kCtrl, 'F', 32781}};
    map.CopyHotKeysToAccelerators(keys, &frame);
    // The map pairs 204 with 32781 and 1002 with 32850, so Ctrl+K takes the place of Ctrl+F.
    AcceleratorTable expected = {{kVirt | kCtrl, 'K', 32781},
                                 {kVirt | kCtrl | kShift | kAlt, 'S', 32850}};
    EXPECT_EQ(frame, expected);
}

// Ctrl+Shift+A stands first, yet Ctrl+A must give 32776: an entry with the right key but other
// modifiers doesn't end the search. No match gives 0, as for Ctrl+Alt+A, and so does a null table.
TEST(EditorCommandMap, FindAcceleratorCommandNeedsTheExactModifiers)
{
    AcceleratorTable frame = {{kVirt | kCtrl | kShift, 'A', 1},
                              {kVirt | kCtrl, 'A', 32776},
                              {kVirt, 0x2E, 32775},
                              {kVirt | kAlt, 'A', 3}};
    const struct {
        uint16_t key;
        bool ctrl, alt, shift;
        uint16_t command;
    } cases[] = {
        {'A', true, false, false, 32776}, {'A', true, false, true, 1},
        {'A', false, true, false, 3},     {'A', true, true, false, 0},
        {'A', false, false, false, 0},    {0x2E, false, false, false, 32775},
        {0x2E, false, false, true, 0},    {'B', true, false, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindAcceleratorCommand(&frame, c.key, c.ctrl, c.alt, c.shift), c.command)
            << c.key << c.ctrl << c.alt << c.shift;
    }
    EXPECT_EQ(FindAcceleratorCommand(nullptr, 'A', true, false, false), 0);
}
