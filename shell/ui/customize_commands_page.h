#pragma once
// The "Commands" page of the Customize dialog: the commands by category, each with its picture,
// and the buttons of a chosen toolbar or made menu. A command is added after the selected button,
// or dragged with the mouse onto any toolbar of the frame (onto a made menu's button: into that
// menu); a button is removed, moved left or right, or the toolbar given its default buttons. A
// made menu is chosen under "Toolbar" to be filled, and named in the name box. Every change
// reaches the layout at once and toolbarChanged has the frame show it.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>
#include <wx/panel.h>

#include "foundation/shortcut_table.h"
#include "shell/toolbar_layout.h"

class CMainFrameCommandTable;
class wxButton;
class wxChoice;
class wxListBox;
class wxListCtrl;
class wxMouseEvent;
class wxTextCtrl;

class CCustomizeCommandsPage : public wxPanel {
public:
    // The toolbar place under a point of the screen, nothing where there is no shown toolbar.
    using PlaceAt = std::function<std::optional<CToolbarPlace>(wxPoint screenPoint)>;

    CCustomizeCommandsPage(wxWindow* parent, const CMainFrameCommandTable& commands, CToolbarLayout& layout,
                           std::function<void(size_t)> toolbarChanged, PlaceAt placeAt);

    // What a person does on the page.
    void SelectCategory(int index);
    bool SelectCommand(int command);
    // A toolbar by its place, or after the toolbars a made menu in the order they were made.
    void SelectToolbar(int index);
    void SelectButton(int index);
    bool AddCommand();
    bool RemoveButton();
    bool MoveButton(int step);
    void ResetToolbar();
    // The list shows the layout again (after a change made on a toolbar).
    void ShowLayoutAgain();

    int GetSelectedButton() const;
    // The made menu chosen under "Toolbar", or 0.
    int GetChosenMenu() const;
    wxListBox* GetCategoryList() const { return m_pCategory; }
    wxListCtrl* GetCommandsList() const { return m_pCommands; }
    wxChoice* GetToolbarChoice() const { return m_pToolbar; }
    wxListCtrl* GetButtonsList() const { return m_pButtons; }
    wxTextCtrl* GetNameBox() const { return m_pName; }

private:
    void FillCommands();
    void FillTargets(int select);
    void FillButtons(int select);
    void UpdateButtons();
    void Changed(int select);
    // The toolbars that hold this made menu's button show it again.
    void MenuChanged(int menu);
    // A press on a command, then a move beyond the toolkit's drag distance, starts a drag.
    void OnCommandsMouse(wxMouseEvent& event);
    void OnDrop(int command, wxPoint screenPoint);
    void OnNameTyped();
    int SelectedCommand() const;
    // The chosen toolbar, or -1 when a made menu (or nothing) is chosen.
    int ChosenToolbar() const;
    const std::vector<int>& ChosenButtons() const;
    int PictureOf(int command);
    wxString TextOf(int id) const;

    const CMainFrameCommandTable& m_Commands;
    CToolbarLayout& m_Layout;
    std::function<void(size_t)> m_ToolbarChanged;
    PlaceAt m_PlaceAt;
    std::vector<CShortcutCategory> m_aCategories;
    std::vector<int> m_aPictureIds; // the command of each picture in the image list
    std::vector<int> m_aMenuTargets; // the made menus after the toolbars under "Toolbar"
    int m_nPressedCommand = 0;       // the command a press in the list is on, until it is let go
    wxPoint m_PressedAt;

    wxListBox* m_pCategory = nullptr;
    wxListCtrl* m_pCommands = nullptr;
    wxChoice* m_pToolbar = nullptr;
    wxListCtrl* m_pButtons = nullptr;
    wxTextCtrl* m_pName = nullptr;
    wxButton* m_pAdd = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pLeft = nullptr;
    wxButton* m_pRight = nullptr;
    wxButton* m_pReset = nullptr;
};
