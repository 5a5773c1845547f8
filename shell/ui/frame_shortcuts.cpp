/*
 * Gathers the menu items by id, then goes through the command table and hands a command's keys to
 * its items, as label text after a tab, or to one accelerator table for the frame. Labels are
 * rebuilt and the table is replaced whole, so a later call drops the old keys. The menus have to
 * be filled first, since the map sees only items already there.
 */
#include "shell/ui/frame_shortcuts.h"

#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "foundation/ui/wx_command_id.h"

#include <map>
#include <vector>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

// Every menu item by id: a command may sit in two menus (Editor Settings).
void CollectItems(wxMenu* menu, std::multimap<int, wxMenuItem*>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            CollectItems(item->GetSubMenu(), items);
        else if (!item->IsSeparator())
            items.emplace(item->GetId(), item);
    }
}

} // namespace

void CFrameShortcuts::Apply(wxFrame& frame, const CMainFrameCommandTable& commands, const CShortcutTable& shortcuts)
{
    std::multimap<int, wxMenuItem*> items;
    if (wxMenuBar* bar = frame.GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            CollectItems(bar->GetMenu(i), items);
    }
    std::vector<wxAcceleratorEntry> entries;
    for (const CMainFrameCommand& command : commands.GetCommands()) {
        if (command.m_nID == 0)
            continue;
        const int id = WxIdOfCommand(command.m_nID);
        const std::vector<std::string> keys = shortcuts.KeysOf(command.m_nID);
        // A command without keys gets an empty suffix, which strips the key its label showed
        // before.
        const wxString accel = keys.empty() ? wxString() : "\t" + wxString::FromUTF8(keys.front());
        const auto [begin, end] = items.equal_range(id);
        for (auto it = begin; it != end; ++it) {
            // Each item keeps its own text (one command may read differently in two menus).
            const wxString label = it->second->GetItemLabel().BeforeFirst('\t') + accel;
            if (it->second->GetItemLabel() != label)
                it->second->SetItemLabel(label);
        }
        // With keys F5 and Ctrl+R, a command on a menu sends only Ctrl+R to the table, as its
        // label answers F5; a command on no menu sends both.
        const size_t first = begin != end ? 1 : 0;
        for (size_t i = first; i < keys.size(); ++i) {
            wxAcceleratorEntry entry;
            if (entry.FromString("\t" + wxString::FromUTF8(keys[i]))) {
                // Parsing fills in only the flags and key code, so the command's id is put in
                // here.
                entry.Set(entry.GetFlags(), entry.GetKeyCode(), id);
                entries.push_back(entry);
            }
        }
    }
    frame.SetAcceleratorTable(entries.empty() ? wxAcceleratorTable()
                                              : wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}
