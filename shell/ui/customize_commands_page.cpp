/*
 * Lists the commands of a category beside the buttons of a chosen target, a toolbar or a made
 * menu, and edits that target in the layout it was given. A user action asks the layout first and
 * does nothing more when it refuses; otherwise the choice and the button list are filled again and
 * the frame is told which toolbar to redraw. The lists hold no state of their own: what is chosen
 * is worked out from the current selections whenever it is needed. The target choice must
 * therefore be filled before the buttons, and the buttons before the enabled states are set.
 * Dragging a command takes another way in but ends with the same refill and callback.
 */
#include "shell/ui/customize_commands_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/customize_command_categories.h"
#include "shell/ui/command_art.h"
#include "shell/ui/command_drag.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Makes a list of one hidden-header column; report view needs that column before any row can show.
// Single selection is what lets SelectedRow give one row as the whole answer.
wxListCtrl* NewList(wxWindow* parent, const wxString& name, wxImageList* pictures)
{
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(220, 240),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    list->SetName(name);
    list->AppendColumn(name, wxLIST_FORMAT_LEFT, 200);
    list->SetImageList(pictures, wxIMAGE_LIST_SMALL);
    return list;
}

// Searching from -1 starts before the first row, so row 0 is found too. The result is -1 when
// nothing is selected, which callers test as below 0.
int SelectedRow(const wxListCtrl* list)
{
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// A row outside the list is ignored, so callers can pass -1 for no selection or 0 for a list that
// may be empty. It does not clear a selection: after SelectRow(list, -1) a row selected before is
// still selected, unless the list was emptied first.
void SelectRow(wxListCtrl* list, int row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    // The second argument is the mask of states to change. The focus goes along with the selection
    // so that the arrow keys carry on from this row.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

// What "Toolbar" calls a made menu, which follows the toolbars there.
wxString MenuTargetText(const CToolbarMenu& menu)
{
    return "Menu: " + AnsiToWx(menu.m_strName);
}

} // namespace

// The page keeps references to the command table and the layout, so both must outlive it. The
// callbacks are its own copies and may be empty: without placeAt no drag starts, and without
// toolbarChanged only the layout and the page change.
CCustomizeCommandsPage::CCustomizeCommandsPage(wxWindow* parent, const CMainFrameCommandTable& commands,
                                               CToolbarLayout& layout, std::function<void(size_t)> toolbarChanged,
                                               PlaceAt placeAt)
    : wxPanel(parent, wxID_ANY), m_Commands(commands), m_Layout(layout),
      m_ToolbarChanged(std::move(toolbarChanged)), m_PlaceAt(std::move(placeAt)),
      m_aCategories(CCustomizeCommandCategories::Build(commands))
{
    SetName("Commands");
    wxArrayString categories;
    for (const CShortcutCategory& category : m_aCategories)
        categories.Add(AnsiToWx(category.m_strName));
    m_pCategory = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(120, 240), categories);
    m_pCategory->SetName("Categories");
    // One image list serves both lists, so an index from PictureOf is good in either of them and a
    // command shown in both has a single picture.
    auto* pictures = new wxImageList(16, 16, true);
    m_pCommands = NewList(this, "Commands", pictures);
    m_pButtons = NewList(this, "Toolbar buttons", pictures);
    // The two lists share the pictures; the page keeps them.
    m_pCommands->SetImageList(pictures, wxIMAGE_LIST_SMALL);
    m_pToolbar = new wxChoice(this, wxID_ANY);
    m_pToolbar->SetName("Toolbar");
    m_pName = new wxTextCtrl(this, wxID_ANY);
    m_pName->SetName("Menu name");
    m_pAdd = new wxButton(this, wxID_ANY, "A&dd >");
    m_pRemove = new wxButton(this, wxID_ANY, "&Remove");
    m_pLeft = new wxButton(this, wxID_ANY, "Move &Left");
    m_pRight = new wxButton(this, wxID_ANY, "Move R&ight");
    m_pReset = new wxButton(this, wxID_ANY, "R&eset");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(CTabOrder::LabelFor(m_pCategory, "C&ategories:"));
    left->Add(m_pCategory, 1, wxEXPAND | wxTOP, 4);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(CTabOrder::LabelFor(m_pCommands, "Co&mmands:"));
    middle->Add(m_pCommands, 1, wxEXPAND | wxTOP, 4);
    middle->Add(m_pAdd, 0, wxTOP, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(CTabOrder::LabelFor(m_pToolbar, "&Toolbar:"));
    right->Add(m_pToolbar, 0, wxEXPAND | wxTOP, 4);
    right->Add(CTabOrder::LabelFor(m_pButtons, "B&uttons:"), 0, wxTOP, 8);
    right->Add(m_pButtons, 1, wxEXPAND | wxTOP, 4);
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(CTabOrder::LabelFor(m_pName, "Menu &name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    name->Add(m_pName, 1);
    right->Add(name, 0, wxEXPAND | wxTOP, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_pRemove, m_pLeft, m_pRight, m_pReset})
        buttons->Add(button, 0, wxRIGHT, 4);
    right->Add(buttons, 0, wxTOP, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND | wxRIGHT, 8);
    columns->Add(middle, 1, wxEXPAND | wxRIGHT, 8);
    columns->Add(right, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND | wxALL, 12);
    SetSizer(sizer);

    m_pCategory->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillCommands(); });
    m_pToolbar->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillButtons(-1); });
    for (wxListCtrl* list : {m_pCommands, m_pButtons}) {
        // Selecting and deselecting are both watched, as a click on the empty part of a list
        // deselects without selecting another row, and the buttons must go grey then.
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    // A double click or Enter on a command does what the Add button does.
    m_pCommands->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { AddCommand(); });
    // The list's rows are drawn by a child window of its own, which gets the mouse.
    for (wxWindow* rows : m_pCommands->GetChildren()) {
        // Press, release and motion go to one handler. The release has to reach it too, for it is
        // what makes the handler forget the pressed command.
        for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION})
            rows->Bind(type, &CCustomizeCommandsPage::OnCommandsMouse, this);
    }
    m_pName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameTyped(); });
    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddCommand(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveButton(); });
    m_pLeft->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveButton(-1); });
    m_pRight->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveButton(1); });
    m_pReset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetToolbar(); });
    // The Toolbars page, or a drag on a toolbar, may have changed the layout meanwhile.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            ShowLayoutAgain();
        // Other handlers of the show event still get it.
        event.Skip();
    });
    // The order counts. While the commands are filled no target is chosen yet, so Add stays
    // disabled; FillTargets then chooses the first toolbar, and FillButtons reads that choice and
    // sets the enabled states anew.
    SelectCategory(0);
    FillTargets(0);
    FillButtons(-1);
}

// Makes a command's picture the first time it is asked for and finds it again later. The place in
// m_aPictureIds is the index in the image list, so the two must grow together and nothing may be
// taken out of either: the third command asked for has index 2 for the life of the page.
int CCustomizeCommandsPage::PictureOf(int command)
{
    auto found = std::find(m_aPictureIds.begin(), m_aPictureIds.end(), command);
    if (found != m_aPictureIds.end())
        return static_cast<int>(found - m_aPictureIds.begin());
    m_aPictureIds.push_back(command);
    return m_pCommands->GetImageList(wxIMAGE_LIST_SMALL)->Add(CCommandArt::ListBitmap(command));
}

// Id 0 stands for a separator in a toolbar's or menu's buttons. The other texts come from the
// categories' helper, which gets the layout as well as the command table.
wxString CCustomizeCommandsPage::TextOf(int id) const
{
    if (id == 0)
        return "Separator";
    if (id == MainFrameCommand::kQuickHelpEdit)
        return "Quick help";
    return AnsiToWx(CCustomizeCommandCategories::TextOf(m_Commands, m_Layout, id));
}

// An index outside the categories changes nothing. Setting the selection from code sends no list
// box event, so the commands are filled here.
void CCustomizeCommandsPage::SelectCategory(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_aCategories.size())
        return;
    m_pCategory->SetSelection(index);
    FillCommands();
}

// Fills the rows for the chosen category and selects the first one.
void CCustomizeCommandsPage::FillCommands()
{
    m_pCommands->DeleteAllItems();
    const int category = m_pCategory->GetSelection();
    if (category != wxNOT_FOUND) {
        for (int id : m_aCategories[category].m_aCommands) {
            const long row = m_pCommands->InsertItem(m_pCommands->GetItemCount(), TextOf(id), PictureOf(id));
            // The row carries its command id, from which SelectCommand, SelectedCommand and a
            // press of the mouse get the command back.
            m_pCommands->SetItemData(row, id);
        }
    }
    SelectRow(m_pCommands, 0);
    // Needed for an empty category too, where no row is selected and no selection event comes.
    UpdateButtons();
}

// Looks only at the rows now shown, so a command of another category gives false until
// SelectCategory has brought up its category.
bool CCustomizeCommandsPage::SelectCommand(int command)
{
    for (int row = 0; row < m_pCommands->GetItemCount(); ++row) {
        if (static_cast<int>(m_pCommands->GetItemData(row)) == command) {
            SelectRow(m_pCommands, row);
            UpdateButtons();
            return true;
        }
    }
    return false;
}

// Fills the choice with the toolbars first and then the made menus found on them. The toolbar
// names come from the command table but ChosenToolbar compares with the layout's count, so the two
// must agree in number and order.
void CCustomizeCommandsPage::FillTargets(int select)
{
    wxArrayString targets;
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        targets.Add(AnsiToWx(toolbar.m_strName));
    m_aMenuTargets.clear();
    for (size_t i = 0; i < m_Layout.GetCount(); ++i) {
        for (int id : m_Layout.GetCommands(i)) {
            const CToolbarMenu* menu = m_Layout.FindMenu(id);
            // A menu whose button is on several toolbars is listed once, at the place where the
            // scan first meets it. A menu with no button on a toolbar is not listed.
            if (menu && std::find(m_aMenuTargets.begin(), m_aMenuTargets.end(), id) == m_aMenuTargets.end()) {
                m_aMenuTargets.push_back(id);
                targets.Add(MenuTargetText(*menu));
            }
        }
    }
    m_pToolbar->Set(targets);
    // The clamp turns -1 into the first entry, and a place past the end, left when a menu has gone
    // from the list, into the last one. It needs at least one entry to have a valid range.
    m_pToolbar->SetSelection(std::clamp(select, 0, static_cast<int>(targets.size()) - 1));
}

void CCustomizeCommandsPage::SelectToolbar(int index)
{
    if (index < 0 || static_cast<unsigned>(index) >= m_pToolbar->GetCount())
        return;
    m_pToolbar->SetSelection(index);
    FillButtons(-1);
}

// Places below the layout's toolbar count are toolbars; the others are made menus and give -1, as
// does no selection.
int CCustomizeCommandsPage::ChosenToolbar() const
{
    const int chosen = m_pToolbar->GetSelection();
    return chosen >= 0 && static_cast<size_t>(chosen) < m_Layout.GetCount() ? chosen : -1;
}

// The counterpart of ChosenToolbar for the entries after the toolbars. With 7 toolbars, place 8 is
// m_aMenuTargets[1], and place 6 is a toolbar and gives 0.
int CCustomizeCommandsPage::GetChosenMenu() const
{
    const size_t chosen = static_cast<size_t>(m_pToolbar->GetSelection());
    if (m_pToolbar->GetSelection() < 0 || chosen < m_Layout.GetCount() ||
        chosen - m_Layout.GetCount() >= m_aMenuTargets.size())
        return 0;
    return m_aMenuTargets[chosen - m_Layout.GetCount()];
}

// Returns the layout's own vector, not a copy, so callers ask again after changing the layout. The
// static empty vector gives the reference something to refer to when there is no target.
const std::vector<int>& CCustomizeCommandsPage::ChosenButtons() const
{
    static const std::vector<int> none;
    if (const int toolbar = ChosenToolbar(); toolbar >= 0)
        return m_Layout.GetCommands(toolbar);
    const CToolbarMenu* menu = m_Layout.FindMenu(GetChosenMenu());
    return menu ? menu->m_aCommands : none;
}

// Shows the chosen target's buttons and selects one of them, or none for -1. The rows stand in the
// order of the layout's ids, so a row number is also the index handed to the layout. Separators
// get no picture.
void CCustomizeCommandsPage::FillButtons(int select)
{
    m_pButtons->DeleteAllItems();
    for (int id : ChosenButtons())
        m_pButtons->InsertItem(m_pButtons->GetItemCount(), TextOf(id), id == 0 ? -1 : PictureOf(id));
    SelectRow(m_pButtons, select);
    const CToolbarMenu* menu = m_Layout.FindMenu(GetChosenMenu());
    // ChangeValue sends no text event; SetValue would run OnNameTyped and rename the menu from
    // here.
    m_pName->ChangeValue(menu ? AnsiToWx(menu->m_strName) : wxString());
    m_pName->Enable(menu != nullptr);
    UpdateButtons();
}

// Keeps the target and the selected button where it can. The menu's id is taken before the refill,
// because the same place may hold another menu afterwards.
void CCustomizeCommandsPage::ShowLayoutAgain()
{
    const int menu = GetChosenMenu();
    FillTargets(m_pToolbar->GetSelection());
    // A made menu chosen before stays chosen only while it is still at its place in the choice.
    if (menu != 0 && GetChosenMenu() != menu)
        m_pToolbar->SetSelection(0);
    // The argument is read before FillButtons empties the list; a row that no longer exists leaves
    // nothing selected.
    FillButtons(GetSelectedButton());
}

void CCustomizeCommandsPage::SelectButton(int index)
{
    SelectRow(m_pButtons, index);
    UpdateButtons();
}

int CCustomizeCommandsPage::GetSelectedButton() const
{
    return SelectedRow(m_pButtons);
}

// Gives 0 when no row is selected, so 0 can't be told from a real id here and callers take it as
// nothing to add.
int CCustomizeCommandsPage::SelectedCommand() const
{
    const int row = SelectedRow(m_pCommands);
    return row < 0 ? 0 : static_cast<int>(m_pCommands->GetItemData(row));
}

bool CCustomizeCommandsPage::AddCommand()
{
    const int command = SelectedCommand();
    if (command == 0)
        return false;
    // After the selected button, else at the end.
    const int selected = GetSelectedButton();
    // With 5 buttons and row 2 selected the command goes to index 3; with none selected it goes to
    // index 5, the end.
    const size_t at = selected < 0 ? ChosenButtons().size() : static_cast<size_t>(selected) + 1;
    const int toolbar = ChosenToolbar();
    // The 0 at the end of the place means no made menu: the command becomes a button of the
    // toolbar itself.
    const bool added = toolbar >= 0 ? m_Layout.DropCommand(command, {static_cast<size_t>(toolbar), at, 0})
                                    : m_Layout.AddToMenu(GetChosenMenu(), command, at);
    if (!added)
        return false;
    Changed(static_cast<int>(at));
    return true;
}

bool CCustomizeCommandsPage::RemoveButton()
{
    const int toolbar = ChosenToolbar();
    const int selected = GetSelectedButton();
    if (selected < 0)
        return false;
    const bool removed = toolbar >= 0 ? m_Layout.Remove(toolbar, selected)
                                      : m_Layout.RemoveFromMenu(GetChosenMenu(), selected);
    if (!removed)
        return false;
    // The button that moved up into the gap is selected, so Remove can be pressed repeatedly.
    // Removing row 3 of 4 leaves 3 buttons and selects min(3, 2) = 2; removing the only one gives
    // -1, no selection. The count is taken after the removal.
    Changed(std::min(selected, static_cast<int>(ChosenButtons().size()) - 1));
    return true;
}

// The step is -1 for left and 1 for right, and the selection follows the button to its new row.
bool CCustomizeCommandsPage::MoveButton(int step)
{
    const int toolbar = ChosenToolbar();
    const int selected = GetSelectedButton();
    if (selected < 0)
        return false;
    const bool moved = toolbar >= 0 ? m_Layout.Move(toolbar, selected, step)
                                    : m_Layout.MoveInMenu(GetChosenMenu(), selected, step);
    if (!moved)
        return false;
    Changed(selected + step);
    return true;
}

// Only toolbars have default buttons, so nothing happens while a made menu is chosen.
void CCustomizeCommandsPage::ResetToolbar()
{
    const int toolbar = ChosenToolbar();
    if (toolbar < 0)
        return;
    m_Layout.Reset(toolbar);
    Changed(-1);
}

// Follows each change made with the page's buttons. The choice is filled again because adding or
// removing a made menu's button can change which menus are listed. The callback takes a toolbar's
// index, so it is called only when a toolbar is the target.
void CCustomizeCommandsPage::Changed(int select)
{
    const int toolbar = ChosenToolbar();
    FillTargets(m_pToolbar->GetSelection());
    FillButtons(select);
    if (toolbar >= 0 && m_ToolbarChanged)
        m_ToolbarChanged(static_cast<size_t>(toolbar));
}

// A toolbar is told once even if it holds the menu's button twice, as the search stops at the
// first.
void CCustomizeCommandsPage::MenuChanged(int menu)
{
    for (size_t i = 0; i < m_Layout.GetCount(); ++i) {
        const std::vector<int>& buttons = m_Layout.GetCommands(i);
        if (std::find(buttons.begin(), buttons.end(), menu) != buttons.end() && m_ToolbarChanged)
            m_ToolbarChanged(i);
    }
}

// Runs at each edit of the name box, so the menu is renamed while the user types.
void CCustomizeCommandsPage::OnNameTyped()
{
    const int menu = GetChosenMenu();
    const CToolbarMenu* made = m_Layout.FindMenu(menu);
    if (!made)
        return;
    std::string name;
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &name, this)) {
        // Text that can't be converted gives way to the name the menu still has. The caret is then
        // put at the end so that typing goes on there.
        m_pName->ChangeValue(AnsiToWx(made->m_strName));
        m_pName->SetInsertionPointEnd();
        return;
    }
    m_Layout.RenameMenu(menu, name);
    // Only this entry is rewritten; a full refill would replace the text and caret of the box
    // being typed in. The menu is read after the rename, so RenameMenu must leave the object in
    // place.
    m_pToolbar->SetString(static_cast<unsigned>(m_pToolbar->GetSelection()), MenuTargetText(*made));
    MenuChanged(menu);
}

void CCustomizeCommandsPage::OnCommandsMouse(wxMouseEvent& event)
{
    // Skipped first on every path, so the list still selects rows and handles clicks itself.
    event.Skip();
    auto* rows = static_cast<wxWindow*>(event.GetEventObject());
    if (event.LeftDown()) {
        int flags = 0;
        // The position is relative to the child window that draws the rows while HitTest wants the
        // list's own coordinates, so it goes by way of the screen.
        const long row = m_pCommands->HitTest(m_pCommands->ScreenToClient(rows->ClientToScreen(event.GetPosition())), flags);
        m_nPressedCommand = row >= 0 ? static_cast<int>(m_pCommands->GetItemData(row)) : 0;
        m_PressedAt = event.GetPosition();
        return;
    }
    // Motion with the left button up, or its release, forgets the pressed command, so a later
    // press elsewhere can't drag it.
    if (!event.Dragging() || m_nPressedCommand == 0 || !m_PlaceAt || CCommandDrag::IsRunning()) {
        if (!event.LeftIsDown())
            m_nPressedCommand = 0;
        return;
    }
    const wxPoint moved = event.GetPosition() - m_PressedAt;
    // Passing the distance in one direction is enough. With a drag distance of 4 both ways, a move
    // of (3, 3) waits and (4, 0) starts the drag.
    if (std::abs(moved.x) < wxSystemSettings::GetMetric(wxSYS_DRAG_X, rows) &&
        std::abs(moved.y) < wxSystemSettings::GetMetric(wxSYS_DRAG_Y, rows))
        return;
    // Cleared as it is taken, so one press starts at most one drag; the callback keeps the id by
    // value.
    const int command = std::exchange(m_nPressedCommand, 0);
    CCommandDrag::Start(rows, [this, command](wxPoint screenPoint) { OnDrop(command, screenPoint); });
}

// A drop where there is no toolbar, or one the layout refuses, leaves everything as it was.
void CCustomizeCommandsPage::OnDrop(int command, wxPoint screenPoint)
{
    const std::optional<CToolbarPlace> place = m_PlaceAt(screenPoint);
    if (!place || !m_Layout.DropCommand(command, *place))
        return;
    // The page shows the toolbar the command went to, the new button selected.
    FillTargets(static_cast<int>(place->m_nToolbar));
    const std::vector<int>& buttons = m_Layout.GetCommands(place->m_nToolbar);
    // A command dropped into a made menu has no button of its own on the toolbar, so the menu's
    // button is selected. Otherwise the index is held to the last button: place 9 on a toolbar
    // that now has 6 buttons selects 5.
    const int at = place->m_nMenu != 0 && m_Layout.FindMenu(place->m_nMenu) && command >= 0
                       ? static_cast<int>(std::find(buttons.begin(), buttons.end(), place->m_nMenu) - buttons.begin())
                       : static_cast<int>(std::min(place->m_nIndex, buttons.size() - 1));
    FillButtons(at);
    if (m_ToolbarChanged)
        m_ToolbarChanged(place->m_nToolbar);
}

// Sets the enabled states from the current selections and target; it must run after anything that
// changes one of them.
void CCustomizeCommandsPage::UpdateButtons()
{
    const int toolbar = ChosenToolbar();
    const int selected = GetSelectedButton();
    const int count = static_cast<int>(ChosenButtons().size());
    const int command = SelectedCommand();
    // A made menu takes commands and separators only.
    const bool menuTarget = GetChosenMenu() != 0;
    m_pAdd->Enable(command != 0 && (toolbar >= 0 || (menuTarget && command > 0)));
    m_pRemove->Enable(selected >= 0);
    m_pLeft->Enable(selected > 0);
    // With 5 buttons, row 3 can still move right (4 < 5) and row 4 can't.
    m_pRight->Enable(selected >= 0 && selected + 1 < count);
    m_pReset->Enable(toolbar >= 0 && !m_Layout.IsDefault(toolbar));
}
