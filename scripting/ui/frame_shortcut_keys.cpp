/*
 * Turns the frame's pairs of command and key text into an accelerator table and copies that into
 * the one key map that the code editors share.
 */
#include "scripting/ui/frame_shortcut_keys.h"

#include "foundation/ui/frame_commands.h"
#include "scripting/editor_command_map.h"
#include "scripting/ui/qm_code_editor_wnd.h"

std::vector<KeyTextBinding> FrameShortcutKeyTexts(IFrameCommands& frame)
{
    return frame.GetShortcutKeys();
}

void CopyFrameShortcutsToEditorKeys(IFrameCommands& frame)
{
    if (!frame.GetFrameWindow())
        return;
    const AcceleratorTable table = AcceleratorsFromKeyTexts(FrameShortcutKeyTexts(frame));
    CEditorCommandMap().CopyAcceleratorsToEditor(&table, CQMCodeEditorWnd::SharedKeyMap());
}
