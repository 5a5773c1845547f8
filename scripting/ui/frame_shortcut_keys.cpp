#include "scripting/ui/frame_shortcut_keys.h"

#include "scripting/editor_command_map.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "shell/ui/main_frame.h"

std::vector<KeyTextBinding> FrameShortcutKeyTexts()
{
    std::vector<KeyTextBinding> keys;
    if (!g_pMainFrame)
        return keys;
    for (const CShortcut& shortcut : g_pMainFrame->GetShortcuts().GetShortcuts())
        keys.emplace_back(shortcut.m_nCommand, shortcut.m_strKey);
    return keys;
}

void CopyFrameShortcutsToEditorKeys()
{
    if (!g_pMainFrame)
        return;
    const AcceleratorTable table = AcceleratorsFromKeyTexts(FrameShortcutKeyTexts());
    CEditorCommandMap().CopyAcceleratorsToEditor(&table, CQMCodeEditorWnd::SharedKeyMap());
}
