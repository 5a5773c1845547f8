#pragma once
// Which buttons each toolbar of the main frame holds, as the user arranged them in the Customize
// dialog: commands added, removed and moved, a toolbar or all of them reset to their defaults
// (CMainFrameCommandTable::GetToolbars). Kept with the frame's command-bar state as one text.
//
// The quick-help box of the "Script Help" toolbar is a window the script editors write into: it
// stays where it is, neither added, removed nor moved.
//
// Besides commands a toolbar may hold drop-down buttons that open a menu: a menu of the menu bar
// (by its place there) or a menu the user made, named and filled. Their ids are negative, so they
// never meet a command's.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A menu the user made: its name and its commands in order, 0 for a separator.
struct CToolbarMenu {
    std::string m_strName;
    std::vector<int> m_aCommands;
};

// Where a dragged command lands: before the button at m_nIndex of a toolbar (at its end when
// beyond), or into the made menu m_nMenu when it is dropped onto that menu's button.
struct CToolbarPlace {
    size_t m_nToolbar = 0;
    size_t m_nIndex = 0;
    int m_nMenu = 0;
};

class CToolbarLayout {
public:
    // The "New Menu" entry of the Commands page: what AddNewMenu makes, never a button itself.
    static constexpr int kNewMenuEntry = -99;
    static constexpr const char* kNewMenuName = "New Menu";

    static int BuiltInMenuButton(size_t menu) { return -1 - static_cast<int>(menu); }
    // The menu bar's menu a button opens; false for any other id.
    static bool IsBuiltInMenu(int id);
    static size_t BuiltInMenuOf(int id) { return static_cast<size_t>(-1 - id); }
    static bool IsNewMenu(int id) { return id <= kFirstNewMenu; }

    // Every toolbar with its default buttons.
    CToolbarLayout();

    size_t GetCount() const { return m_aBars.size(); }
    // The toolbar's buttons in order: command ids, 0 for a separator.
    const std::vector<int>& GetCommands(size_t toolbar) const;
    bool IsDefault(size_t toolbar) const;

    // Puts the command (or a menu's button) at index (at the end when index is beyond it). False
    // for a toolbar that does not exist, the quick-help box, the "New Menu" entry or a made menu
    // that does not exist.
    bool Add(size_t toolbar, int command, size_t index);
    // Takes the button at from off its toolbar and puts it at index of toToolbar, the index
    // counted as the toolbar was before; a made menu goes along with its commands. False when the
    // button is not there or is the quick-help box, or the toolbar does not exist.
    bool MoveTo(size_t fromToolbar, size_t from, size_t toToolbar, size_t index);
    // Takes the button at index off. False when there is none or it is the quick-help box.
    bool Remove(size_t toolbar, size_t index);
    // Swaps the button at index with its neighbour on the left (step -1) or right (+1). False at
    // either end, or when the quick-help box would move.
    bool Move(size_t toolbar, size_t index, int step);
    void Reset(size_t toolbar);
    void ResetAll();

    // A command (or menu, or the "New Menu" entry, which makes an empty menu) dragged from the
    // Customize dialog to the place; false when nothing changed.
    bool DropCommand(int command, const CToolbarPlace& place);
    // The toolbar button at index dragged to the place, or off the toolbars (no place), which
    // takes it off; false when nothing changed.
    bool DropButton(size_t toolbar, size_t index, const CToolbarPlace* place);

    // Puts an empty menu of that name at index; its button's id, or 0 for a toolbar that does
    // not exist.
    int AddNewMenu(size_t toolbar, size_t index, const std::string& name);
    // The made menu with this id, or null.
    const CToolbarMenu* FindMenu(int id) const;
    bool RenameMenu(int id, const std::string& name);
    // Puts a command (or 0, a separator) into the made menu at index (at the end when beyond it).
    // False for a menu that does not exist or anything but a command or separator.
    bool AddToMenu(int id, int command, size_t index);
    bool RemoveFromMenu(int id, size_t index);
    bool MoveInMenu(int id, size_t index, int step);

    // The toolbars that differ from their defaults, as "Name=id,id,0,id;Name=...".
    std::string Save() const;
    // The made menus, one text each: "id,command,command:name".
    std::vector<std::string> SaveMenus() const;
    // Takes the made menus of SaveMenus and toolbars from Save's text over the defaults. Unknown
    // toolbars, ids that isCommand refuses, buttons of menus that are not there and malformed
    // parts are skipped; a toolbar whose saved form loses its quick-help box keeps its defaults.
    void Load(const std::string& text, const std::function<bool(int)>& isCommand,
              const std::vector<std::string>& menus = {});

private:
    static constexpr int kFirstNewMenu = -100;

    bool IsFixed(size_t toolbar, size_t index) const;
    bool IsButton(int id, const std::function<bool(int)>& isCommand) const;
    void LoadMenu(const std::string& text, const std::function<bool(int)>& isCommand);
    // Forgets the made menus that no toolbar holds any more.
    void DropUnusedMenus();

    std::vector<std::vector<int>> m_aBars;
    std::map<int, CToolbarMenu> m_Menus;
    int m_nNextMenu = kFirstNewMenu;
};
