#pragma once
// Puts a shortcut table into the main frame: each menu item shows and answers its command's first
// key; the further keys, and the keys of commands on no menu, go into the frame's accelerator
// table.
class CMainFrameCommandTable;
class CShortcutTable;
class wxFrame;

class CFrameShortcuts {
public:
    static void Apply(wxFrame& frame, const CMainFrameCommandTable& commands, const CShortcutTable& shortcuts);
};
