#include "scripting/ui/frame_shortcut_keys.h"

#include "foundation/ui/frame_services.h"
#include "scripting/editor_command_map.h"
#include "scripting/ui/qm_code_editor_wnd.h"

std::vector<KeyTextBinding> FrameShortcutKeyTexts()
{
    return FrameServices().GetShortcutKeys();
}

void CopyFrameShortcutsToEditorKeys()
{
    if (!FrameServices().GetFrameWindow())
        return;
    const AcceleratorTable table = AcceleratorsFromKeyTexts(FrameShortcutKeyTexts());
    CEditorCommandMap().CopyAcceleratorsToEditor(&table, CQMCodeEditorWnd::SharedKeyMap());
}
