#include "settings/ui/list_page_commands.h"

#include "foundation/ui/frame_services.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/wx_command_id.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace {

// The keys of the open frame, asked through the installed services' commands: the list pages are
// made inside settings sheets and dialogs that know no frame to hand them.
class CFrameShortcutKeys final : public IShortcutKeys {
public:
    std::vector<std::string> KeysOf(int command) const override { return FrameServices().ShortcutKeysOf(command); }
    int CommandOf(const std::string& key) const override { return FrameServices().CommandOfShortcut(key); }
};

} // namespace

const IShortcutKeys& CListPageCommands::Shortcuts()
{
    static const CFrameShortcutKeys frame;
    if (FrameServices().GetFrameWindow())
        return frame;
    static const CMainFrameCommandTable commands;
    static const CShortcutTable defaults = [] {
        CShortcutTable table(commands);
        table.Canonicalize(&CanonicalKeyText);
        return table;
    }();
    return defaults;
}

std::unique_ptr<wxMenu> CListPageCommands::CreatePopup(const std::string& popup, const Enabled& enabled)
{
    auto menu = std::make_unique<wxMenu>();
    for (const CListPopupEntry& entry : ListPopupMenus::Entries(popup)) {
        if (entry.m_nCommand == 0) {
            menu->AppendSeparator();
            continue;
        }
        const std::string caption = ListPopupMenus::Caption(entry, Shortcuts());
        wxMenuItem* item = menu->Append(WxIdOfCommand(entry.m_nCommand), wxString::FromUTF8(caption));
        item->Enable(enabled && enabled(entry.m_nCommand));
    }
    return menu;
}

int CListPageCommands::CommandOfKey(const std::string& popup, const wxKeyEvent& event)
{
    return ListPopupMenus::CommandOfKey(popup, Shortcuts(), KeyStrokeText(event));
}

void CListPageCommands::Attach(wxWindow* list, const std::string& popup, Enabled enabled, Run run)
{
    list->Bind(wxEVT_KEY_DOWN, [popup, enabled, run](wxKeyEvent& event) {
        const int command = CommandOfKey(popup, event);
        if (command == 0) {
            event.Skip();
            return;
        }
        if (enabled(command))
            run(command);
    });
    list->Bind(wxEVT_CONTEXT_MENU, [list, popup, enabled, run](wxContextMenuEvent&) {
        std::unique_ptr<wxMenu> menu = CreatePopup(popup, enabled);
        const int chosen = list->GetPopupMenuSelectionFromUser(*menu);
        if (chosen == wxID_NONE)
            return;
        const int command = CommandOfWxId(chosen);
        if (enabled(command))
            run(command);
    });
}
