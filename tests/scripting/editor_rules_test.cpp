/*
 * Checks the rules around the script editor that can be tested without a window: converting
 * shortcuts between text and accelerators, choosing the target of an edit command, planning where
 * template and wizard text goes, and sorting out help topics, token kinds and undo steps. The
 * shortcut tests also follow a key text through the accelerator table and the command map into the
 * editor's key map. The router and undo counter tests each run as one sequence, where a check
 * builds on the calls before it.
 */
#include "project/code_template.h"
#include "scripting/accelerator_key_text.h"
#include "scripting/action_wizard_insertion.h"
#include "scripting/code_template_insertion.h"
#include "scripting/code_token_kinds.h"
#include "scripting/edit_command_router.h"
#include "scripting/editor_help_topic.h"
#include "scripting/editor_undo_counter.h"

#include <gtest/gtest.h>

namespace {

using Flags = SAccelerator;

// Each text must come back unchanged, so the table holds the spelling that is written: Ctrl, Alt,
// Shift in that order, then the key. Function keys count up from F1 = 0x70, which makes F24 0x70 +
// 23 = 0x87.
TEST(AcceleratorKeyText, KeyTextsConvertBothWays)
{
    struct Case {
        const char* text;
        uint8_t flags;
        uint16_t key;
    };
    const Case cases[] = {
        {"Ctrl+Shift+K", Flags::kControl | Flags::kShift, 'K'},
        {"F3", 0, 0x72},
        {"Alt+Backspace", Flags::kAlt, 0x08},
        {"Ctrl+Alt+Shift+Delete", Flags::kControl | Flags::kAlt | Flags::kShift, 0x2E},
        {"Shift+F24", Flags::kShift, 0x87},
        {"Ctrl+Page Up", Flags::kControl, 0x21},
        {"Ctrl+Num +", Flags::kControl, 0x6B},
        {"Ctrl+KP_7", Flags::kControl, 0x67},
        {"Ctrl+,", Flags::kControl, 0xBC},
        {"Ctrl+1", Flags::kControl, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto accelerator = AcceleratorFromKeyText(c.text, 57643);
        ASSERT_TRUE(accelerator);
        EXPECT_EQ(accelerator->m_nFlags, Flags::kVirtKey | c.flags);
        EXPECT_EQ(accelerator->m_nKey, c.key);
        EXPECT_EQ(accelerator->m_nCommand, 57643);
        EXPECT_EQ(KeyTextFromAccelerator(*accelerator), c.text);
    }
    // Modifier names in any case, as hand-edited profiles hold them.
    const auto lower = AcceleratorFromKeyText("ctrl+shift+k", 1);
    ASSERT_TRUE(lower);
    EXPECT_EQ(KeyTextFromAccelerator(*lower), "Ctrl+Shift+K");
}

// A text is refused when no key follows the last plus sign or when the key name isn't known. In
// the other direction a code without a name gives an empty text.
TEST(AcceleratorKeyText, KeysWithoutVirtualKeyAreNotConverted)
{
    for (const char* text : {"Ctrl+Num Enter", "Ctrl+", "", "Ctrl+F25", "Ctrl+Menu", "Ctrl+Shift+"})
        EXPECT_FALSE(AcceleratorFromKeyText(text, 1)) << text;
    EXPECT_EQ(KeyTextFromAccelerator({Flags::kVirtKey | Flags::kControl, 0xFF, 1}), "");
}

TEST(AcceleratorKeyText, MergeKeepsUnconvertibleKeysAndOtherCommands)
{
    const std::vector<KeyTextBinding> shortcuts = {
        {57643, "Ctrl+Z"}, {57643, "Alt+Backspace"}, {57643, "Ctrl+Num Enter"}, {57601, "Ctrl+O"}};
    const AcceleratorTable fromEditor = {{Flags::kVirtKey | Flags::kControl, 'U', 57643},
                                         {Flags::kVirtKey | Flags::kControl, 0xFF, 57643},
                                         {Flags::kVirtKey | Flags::kControl, 'P', 57601}};
    // The last argument names the commands the editor decides on. For 57643 the convertible texts
    // are replaced by Ctrl+U, while Ctrl+Num Enter stays because the editor could not have held
    // it; code 0xFF has no text and is dropped. Ctrl+P for 57601 is ignored, as that command isn't
    // in the list.
    const auto merged = MergeAcceleratorsIntoKeyTexts(shortcuts, fromEditor, {57643});
    const std::vector<KeyTextBinding> expected = {
        {57643, "Ctrl+Num Enter"}, {57601, "Ctrl+O"}, {57643, "Ctrl+U"}};
    EXPECT_EQ(merged, expected);
    // Two keys of one command both reach the table.
    const AcceleratorTable table = AcceleratorsFromKeyTexts(shortcuts);
    // Four texts give three entries, since Ctrl+Num Enter is skipped.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].m_nKey, 0x08);
    EXPECT_EQ(table[1].m_nFlags, Flags::kVirtKey | Flags::kAlt);
}

// Runs the whole path: key text to accelerator for menu command 32850, then through the map to
// editor command 1002.
TEST(AcceleratorKeyText, AssignedKeyReachesTheEditorThroughTheMap)
{
    const AcceleratorTable table = AcceleratorsFromKeyTexts({{32850, "Ctrl+Shift+K"}});
    CEditorKeyMap keys;
    CEditorCommandMap().CopyAcceleratorsToEditor(&table, keys);
    SHotKey key;
    key.m_nModifiers = SHotKey::kCtrl | SHotKey::kShift;
    key.m_nKey = 'K';
    EXPECT_EQ(keys.FindCommand(key), 1002u);
}

// Records each command without looking at m_bCan, so an entry after a refusal would show that the
// router ran the command all the same.
class FakeTarget final : public IEditTarget {
public:
    explicit FakeTarget(bool can) : m_bCan(can) {}
    bool CanRunEditCommand(int) const override { return m_bCan; }
    void RunEditCommand(int command) override { m_aRun.push_back(command); }
    bool m_bCan;
    std::vector<int> m_aRun;
};

TEST(EditCommandRouter, FocusedPanelFirstThenEditor)
{
    FakeTarget panel(true), editor(true);
    IEditTarget* focused = nullptr;
    IEditTarget* active = &editor;
    // Both callbacks capture the local pointers by reference, so the assignments below change the
    // router's answer without building a new one.
    CEditCommandRouter router([&] { return focused; }, [&] { return active; });
    EXPECT_TRUE(router.Run(57634));
    EXPECT_EQ(editor.m_aRun, std::vector<int>{57634});

    focused = &panel;
    EXPECT_TRUE(router.Run(57635));
    EXPECT_EQ(panel.m_aRun, std::vector<int>{57635});
    EXPECT_EQ(editor.m_aRun.size(), 1u);

    // A focused panel that refuses does not pass the command on to the editor.
    panel.m_bCan = false;
    EXPECT_FALSE(router.CanRun(57636));
    EXPECT_FALSE(router.Run(57636));
    EXPECT_EQ(editor.m_aRun.size(), 1u);

    focused = nullptr;
    active = nullptr;
    EXPECT_EQ(router.GetTarget(), nullptr);
    EXPECT_FALSE(router.CanRun(57643));
}

TEST(CodeTemplateInsertion, ThreeCases)
{
    CCodeTemplate plain;
    plain.m_strTop = "-- note";
    CCodeTemplate wrap;
    wrap.m_nWrap = 1;
    wrap.m_strTop = "if x then\r\n  -- begin";
    wrap.m_strBottom = "end";

    // Without wrapping, the text becomes a line of its own before the first selected line, and the
    // last line, 6, plays no part.
    EXPECT_EQ(PlanTemplateInsert(plain, 4, 6, true),
              (std::vector<STemplateInsert>{{4, false, "-- note\r\n"}}));
    // With nothing selected, top and bottom go in together as one insertion.
    EXPECT_EQ(PlanTemplateInsert(wrap, 2, 2, false),
              (std::vector<STemplateInsert>{{2, false, "if x then\r\n  -- begin\r\nend\r\n"}}));
    // Top adds two lines, so the selection's last line 5 is line 7 when Bottom goes in.
    EXPECT_EQ(PlanTemplateInsert(wrap, 3, 5, true),
              (std::vector<STemplateInsert>{{3, false, "if x then\r\n  -- begin\r\n"},
                                            {7, true, "\r\nend"}}));
}

// The name counts only when the first argument is true, and it must match exactly: another case
// already leads to the server topic.
TEST(EditorHelpTopic, ByEditorKind)
{
    EXPECT_EQ(EditorHelpTopic(false, "Client Script"), "ACTION_EDITOR_GENERAL");
    EXPECT_EQ(EditorHelpTopic(true, "Client Script"), "CLIENT_SCRIPT");
    EXPECT_EQ(EditorHelpTopic(true, "client script"), "SERVER_SCRIPT");
    EXPECT_EQ(EditorHelpTopic(true, "Server Script"), "SERVER_SCRIPT");
    EXPECT_EQ(EditorHelpTopic(true, "Script 01"), "SERVER_SCRIPT");
}

TEST(ActionWizardInsertion, LineBreakOnlyAtTheLineEnd)
{
    // "Name();" (7) typed into an empty line ends it.
    SWizardInsertion atEnd = PlanWizardInsertion(0, 7, 7);
    EXPECT_EQ(atEnd.m_nCaretColumn, 7);
    EXPECT_TRUE(atEnd.m_bLineBreak);
    // In the middle of "x = 1" the rest of the line follows the text.
    SWizardInsertion middle = PlanWizardInsertion(2, 7, 12);
    EXPECT_EQ(middle.m_nCaretColumn, 9);
    EXPECT_FALSE(middle.m_bLineBreak);
}

TEST(CodeTokenKinds, LuaStylesFoldIntoKinds)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 3}, {4, 1}, {5, 1}, {6, 4},
                                         {7, 4}, {8, 5}, {10, 1}, {11, 1}, {12, 4}, {20, 1}};
    for (const auto& [style, kind] : cases) {
        EXPECT_EQ(CodeTokenKind::FromLuaStyle(style), kind) << style;
        // Kinds 3 to 5 are the comments and strings, so code that renumbers the kinds has to keep
        // them together.
        EXPECT_EQ(CodeTokenKind::IsCommentOrString(kind), kind >= 3 && kind <= 5);
    }
    EXPECT_FALSE(CodeTokenKind::IsCommentOrString(CodeTokenKind::kEndOfText));
}

TEST(EditorUndoCounter, OffersOnlyTheNewestSteps)
{
    CEditorUndoCounter counter;
    for (int i = 0; i < 5; ++i)
        counter.OnEdit();
    EXPECT_EQ(counter.GetUndoCount(), 5); // no limit
    // The limit takes effect at once on steps already counted: five become three, and three undos
    // use them up.
    counter.SetLimit(3);
    EXPECT_EQ(counter.GetUndoCount(), 3);
    counter.OnUndo();
    counter.OnUndo();
    counter.OnUndo();
    EXPECT_FALSE(counter.CanUndo());
    EXPECT_TRUE(counter.CanRedo());
    counter.OnUndo(); // nothing left: stays at 0
    counter.OnRedo();
    EXPECT_EQ(counter.GetUndoCount(), 1);
    counter.OnEdit(); // a new edit ends the redo chain
    EXPECT_FALSE(counter.CanRedo());
    EXPECT_EQ(counter.GetUndoCount(), 2);
    counter.OnUndo();
    counter.OnEmptyEdit(); // a refused insertion: no step of its own, but the redo chain ends
    EXPECT_FALSE(counter.CanRedo());
    EXPECT_EQ(counter.GetUndoCount(), 1);
    // A limit of 0 means no undo at all, whereas a new counter starts without a limit.
    counter.SetLimit(0);
    EXPECT_FALSE(counter.CanUndo());
    counter.Reset();
    EXPECT_FALSE(counter.CanRedo());
}

} // namespace
