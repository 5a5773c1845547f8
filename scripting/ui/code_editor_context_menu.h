#pragma once
// The script editor's context menu and its Bookmarks, Macros and Advanced sub-menus (the script
// dialog's buttons show these too), made from what the editor answers about itself: whether a
// macro is being recorded, its code templates, and which commands are available or checked.
// Items carry the frame's shortcut texts; a chosen item's command is CommandOfMenuId.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCodeTemplateList;
class wxMenu;

class CCodeEditorContextMenu {
public:
    struct SState {
        bool m_bRecording = false;
        const CCodeTemplateList* m_pTemplates = nullptr;
        std::function<bool(int command)> m_IsEnabled;
        std::function<bool(int command)> m_IsChecked;
        // The frame's keys of a command, in order; none when empty.
        std::function<std::vector<std::string>(int command)> m_KeysOf;
    };

    explicit CCodeEditorContextMenu(SState state);

    std::unique_ptr<wxMenu> Create() const;
    // The sub-menus; the caller owns them.
    wxMenu* CreateBookmarksMenu() const;
    wxMenu* CreateMacrosMenu() const;
    wxMenu* CreateAdvancedMenu() const;
    // The command of an item of these menus.
    static int CommandOfMenuId(int menuId);

private:
    SState m_State;
};
