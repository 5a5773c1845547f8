/*
 * Connects a list window to a set of commands through its context menu and its key presses. Attach
 * binds both events; each looks up a command id, asks the page whether it may run and then hands
 * it to the page. Captions and key lookups share one view of the shortcuts, so the menu shows the
 * keys that work.
 */
#include "settings/ui/list_page_commands.h"

#include "foundation/ui/frame_commands.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/wx_command_id.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace {

// Built on the first call and kept. The table is made from commands, which is declared first and
// so is destroyed last.
const IShortcutKeys& DefaultShortcuts()
{
    static const CMainFrameCommandTable commands;
    static const CShortcutTable defaults = [] {
        CShortcutTable table(commands);
        table.Canonicalize(&CanonicalKeyText);
        return table;
    }();
    return defaults;
}

// The shortcuts in force: the frame's while it is open, else the command table's defaults.
class CShortcutsInForce final : public IShortcutKeys {
public:
    explicit CShortcutsInForce(IFrameCommands& frame) : m_Frame(frame) {}
    std::vector<std::string> KeysOf(int command) const override
    {
        // The frame is asked at every lookup, so opening or closing its window switches the source
        // at once.
        return m_Frame.GetFrameWindow() ? m_Frame.ShortcutKeysOf(command) : DefaultShortcuts().KeysOf(command);
    }
    int CommandOf(const std::string& key) const override
    {
        return m_Frame.GetFrameWindow() ? m_Frame.CommandOfShortcut(key) : DefaultShortcuts().CommandOf(key);
    }

private:
    IFrameCommands& m_Frame;
};

} // namespace

std::unique_ptr<wxMenu> CListPageCommands::CreatePopup(const std::string& popup, IFrameCommands& frame,
                                                       const Enabled& enabled)
{
    const CShortcutsInForce shortcuts(frame);
    auto menu = std::make_unique<wxMenu>();
    for (const CListPopupEntry& entry : ListPopupMenus::Entries(popup)) {
        // Id 0 marks a separator, which is why CommandOfKey can use 0 for "no command".
        if (entry.m_nCommand == 0) {
            menu->AppendSeparator();
            continue;
        }
        const std::string caption = ListPopupMenus::Caption(entry, shortcuts);
        wxMenuItem* item = menu->Append(WxIdOfCommand(entry.m_nCommand), wxString::FromUTF8(caption));
        // An empty function greys out every entry instead of being called, which would throw.
        item->Enable(enabled && enabled(entry.m_nCommand));
    }
    return menu;
}

int CListPageCommands::CommandOfKey(const std::string& popup, IFrameCommands& frame, const wxKeyEvent& event)
{
    return ListPopupMenus::CommandOfKey(popup, CShortcutsInForce(frame), KeyStrokeText(event));
}

void CListPageCommands::Attach(wxWindow* list, const std::string& popup, IFrameCommands& frame, Enabled enabled, Run run)
{
    // The popup name and both functions are copied into the handlers, but the frame is held by
    // reference and must outlive the list.
    list->Bind(wxEVT_KEY_DOWN, [popup, &frame, enabled, run](wxKeyEvent& event) {
        const int command = CommandOfKey(popup, frame, event);
        if (command == 0) {
            event.Skip();
            return;
        }
        // A key of a disabled command is not skipped, so it stops here and the list doesn't act on
        // it either.
        if (enabled(command))
            run(command);
    });
    list->Bind(wxEVT_CONTEXT_MENU, [list, popup, &frame, enabled, run](wxContextMenuEvent&) {
        std::unique_ptr<wxMenu> menu = CreatePopup(popup, frame, enabled);
        const int chosen = list->GetPopupMenuSelectionFromUser(*menu);
        if (chosen == wxID_NONE)
            return;
        // The menu returns a window id, which must be turned back into the command id the page
        // knows. The page is then asked once more before the command runs.
        const int command = CommandOfWxId(chosen);
        if (enabled(command))
            run(command);
    });
}
