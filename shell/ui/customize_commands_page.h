#pragma once
// The "Commands" page of the Customize dialog: the commands by menu, each with its picture, and
// the buttons of a chosen toolbar. A command is added to that toolbar after its selected button,
// a button removed, moved left or right, or the toolbar given its default buttons. Every change
// reaches the layout at once and toolbarChanged has the frame show it.
#include <cstddef>
#include <functional>
#include <vector>
#include <wx/panel.h>

#include "foundation/shortcut_table.h"

class CMainFrameCommandTable;
class CToolbarLayout;
class wxButton;
class wxChoice;
class wxListBox;
class wxListCtrl;

class CCustomizeCommandsPage : public wxPanel {
public:
    CCustomizeCommandsPage(wxWindow* parent, const CMainFrameCommandTable& commands, CToolbarLayout& layout,
                           std::function<void(size_t)> toolbarChanged);

    // What a person does on the page.
    void SelectCategory(int index);
    bool SelectCommand(int command);
    void SelectToolbar(int index);
    void SelectButton(int index);
    bool AddCommand();
    bool RemoveButton();
    bool MoveButton(int step);
    void ResetToolbar();

    int GetSelectedButton() const;
    wxListCtrl* GetCommandsList() const { return m_pCommands; }
    wxListCtrl* GetButtonsList() const { return m_pButtons; }

private:
    void FillCommands();
    void FillButtons(int select);
    void UpdateButtons();
    void Changed(int select);
    int SelectedCommand() const;
    int PictureOf(int command);

    const CMainFrameCommandTable& m_Commands;
    CToolbarLayout& m_Layout;
    std::function<void(size_t)> m_ToolbarChanged;
    std::vector<CShortcutCategory> m_aCategories;
    std::vector<int> m_aPictureIds; // the command of each picture in the image list

    wxListBox* m_pCategory = nullptr;
    wxListCtrl* m_pCommands = nullptr;
    wxChoice* m_pToolbar = nullptr;
    wxListCtrl* m_pButtons = nullptr;
    wxButton* m_pAdd = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pLeft = nullptr;
    wxButton* m_pRight = nullptr;
    wxButton* m_pReset = nullptr;
};
