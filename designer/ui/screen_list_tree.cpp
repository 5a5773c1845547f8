/*
 * Shows the panel model's screen lists as a two-level tree under a hidden root, with each list's
 * screens below it. Fill builds the rows from the model, ShowReplaced swaps screens in place, and
 * ShowRestored picks the cheapest update that fits; Fill and the row-reusing path both end in
 * ShowStateAndThaw, which copies expansion, selection and caret from the model. m_rowOfScreen maps
 * screens to rows and has to change together with the rows and their item data. Keys and menu
 * choices go out through the command callbacks and the frame's help.
 */
#include "designer/ui/screen_list_tree.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/screen_list_data.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/frame_help.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/wx_command_id.h"

#include <algorithm>
#include <map>
#include <set>
#include <wx/menu.h>

using namespace MainFrameCommand;

namespace {

// Ties a row to its model item. The tree owns this object and deletes it with the row, but the
// list and screen it points to belong elsewhere, so the pointers must be renewed when the model
// replaces them.
class CScreenTreeItemData final : public wxTreeItemData {
public:
    explicit CScreenTreeItemData(const CScreenPanelItem& item) : m_Item(item) {}
    CScreenPanelItem m_Item;
};

// Tells which keys can move the caret, so that OnCharHook scrolls after them. The main page keys
// get this far only with a modifier held, since OnCharHook handles the plain ones itself; the
// numpad page keys come here either way.
bool IsCaretKey(int key)
{
    switch (key) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN: return true;
    default: return false;
    }
}

} // namespace

CScreenListTree::CScreenListTree(wxWindow* parent, const CScreenPanelModel& model, SCommands commands,
                                 IFrameCommands& frameCommands, IFrameHelp& frameHelp)
    : wxTreeCtrl(parent, kId, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_MULTIPLE | wxTR_HIDE_ROOT |
                     wxBORDER_THEME),
      m_Model(model), m_Commands(std::move(commands)), m_FrameCommands(frameCommands), m_FrameHelp(frameHelp)
{
    SetName("Screen lists");
    Bind(wxEVT_CHAR_HOOK, &CScreenListTree::OnCharHook, this);
    Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& event) {
        // The tree event carries a client position, while a context menu event carries a screen
        // position, which OnContextMenu converts back.
        wxContextMenuEvent menuEvent(wxEVT_CONTEXT_MENU, GetId(), ClientToScreen(event.GetPoint()));
        OnContextMenu(menuEvent);
    });
    Bind(wxEVT_MENU, &CScreenListTree::OnMenu, this);
}

void CScreenListTree::Fill()
{
    // The matching Thaw is in ShowStateAndThaw, so a return added between the two would leave the
    // tree frozen.
    Freeze();
    DeleteAllItems();
    const wxTreeItemId root = AddRoot("Screens");
    // Each item's id as it is added: the selection and the caret are found without a search of
    // the tree for each (a select-all of thousands of screens).
    std::map<CScreenPanelItem, wxTreeItemId> ids;
    auto idOf = [&ids](const CScreenPanelItem& item) {
        const auto found = ids.find(item);
        return found == ids.end() ? wxTreeItemId() : found->second;
    };
    // The model gives each list directly before its screens, so a screen belongs under the last
    // list added. The items A, a1, a2, B, b1 put a1 and a2 under A, and b1 under B.
    for (const CScreenPanelItem& item : m_Model.GetItems()) {
        const wxTreeItemId id =
            item.IsScreen()
                ? AppendItem(GetLastChild(root), AnsiToWx(item.m_pScreen->m_strName), -1, -1,
                             new CScreenTreeItemData(item))
                : AppendItem(root, AnsiToWx(item.m_pList->m_strName), -1, -1, new CScreenTreeItemData(item));
        ids.emplace(item, id);
        if (item.IsScreen())
            m_rowOfScreen.emplace(item.m_pScreen, id);
    }
    ShowStateAndThaw(idOf);
}

// Removing a list row takes its screen rows along, so the whole map is dropped rather than one
// entry. Until Fill or ShowRestored rebuilds it, ShowReplaced returns false for any screen, which
// makes ShowRestored compare the rows instead.
void CScreenListTree::Delete(const wxTreeItemId& item)
{
    m_rowOfScreen.clear();
    wxTreeCtrl::Delete(item);
}

void CScreenListTree::DeleteAllItems()
{
    m_rowOfScreen.clear();
    wxTreeCtrl::DeleteAllItems();
}

// Puts new screens into the rows of old ones without rebuilding the tree. All old screens are
// looked up before the first change, so a false result leaves the tree untouched. The old pointers
// serve only as map keys and are not dereferenced here.
bool CScreenListTree::ShowReplaced(const std::vector<SReplacedScreen>& replaced)
{
    for (const SReplacedScreen& each : replaced) {
        if (!m_rowOfScreen.count(each.m_pOld))
            return false;
    }
    // The selection, the caret and the open lists stay with their rows.
    for (const SReplacedScreen& each : replaced) {
        const auto found = m_rowOfScreen.find(each.m_pOld);
        const wxTreeItemId row = found->second;
        m_rowOfScreen.erase(found);
        m_rowOfScreen.emplace(each.m_pNew, row);
        // The row's data must name the new screen too, because ItemOf, and with it
        // GetSelectedItems, reads the item from there and not from the map.
        if (auto* data = dynamic_cast<CScreenTreeItemData*>(GetItemData(row)))
            data->m_Item = {each.m_pList, each.m_pNew};
        SetItemText(row, AnsiToWx(each.m_pNew->m_strName));
    }
    return true;
}

// Tries three ways, from least to most work: swap the replaced screens, reuse the present rows if
// they have the model's shape, or build the tree again with Fill. A null argument skips the first.
void CScreenListTree::ShowRestored(const std::vector<SReplacedScreen>* replaced)
{
    if (replaced && ShowReplaced(*replaced))
        return;
    const std::vector<CScreenPanelItem> items = m_Model.GetItems();
    const std::vector<wxTreeItemId> rows = Rows();
    if (!HasShapeOf(rows, items)) {
        Fill();
        return;
    }
    Freeze();
    // A list or screen read anew may sit where a freed one sat, so the same address proves
    // nothing: a row keeps its label only while that is its item's name.
    m_rowOfScreen.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const CScreenPanelItem& item = items[i];
        if (item.IsScreen())
            m_rowOfScreen.emplace(item.m_pScreen, rows[i]);
        auto* data = dynamic_cast<CScreenTreeItemData*>(GetItemData(rows[i]));
        if (!data)
            continue;
        data->m_Item = item;
        const wxString label = AnsiToWx(item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName);
        // Labels that already match are left alone, which spares the tree needless updates when
        // thousands of rows are unchanged.
        if (GetItemText(rows[i]) != label)
            SetItemText(rows[i], label);
    }
    // Only the selected items and the caret are looked up, not thousands of screens.
    std::set<CScreenPanelItem> wanted(m_Model.GetSelection().begin(), m_Model.GetSelection().end());
    wanted.insert(m_Model.GetCaret());
    std::map<CScreenPanelItem, wxTreeItemId> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (wanted.count(items[i]))
            ids.emplace(items[i], rows[i]);
    }
    ShowStateAndThaw([&ids](const CScreenPanelItem& item) {
        const auto found = ids.find(item);
        return found == ids.end() ? wxTreeItemId() : found->second;
    });
}

// Returns the rows depth first, each list followed by its screens. This is the order of the
// model's items, so the same index in both refers to the same place.
std::vector<wxTreeItemId> CScreenListTree::Rows() const
{
    std::vector<wxTreeItemId> rows;
    if (IsEmpty())
        return rows;
    const wxTreeItemId root = GetRootItem();
    wxTreeItemIdValue lists;
    for (wxTreeItemId list = GetFirstChild(root, lists); list.IsOk(); list = GetNextChild(root, lists)) {
        rows.push_back(list);
        wxTreeItemIdValue screens;
        for (wxTreeItemId screen = GetFirstChild(list, screens); screen.IsOk(); screen = GetNextChild(list, screens))
            rows.push_back(screen);
    }
    return rows;
}

// Checks that every row stands at the level its item needs: lists under the root, screens below a
// list. Equal counts are not enough: rows for A, a1, B against items A, B, b1 are three each, but
// the second row is a screen where a list is due.
bool CScreenListTree::HasShapeOf(const std::vector<wxTreeItemId>& rows, const std::vector<CScreenPanelItem>& items) const
{
    if (rows.size() != items.size())
        return false;
    const wxTreeItemId root = GetRootItem();
    for (size_t i = 0; i < rows.size(); ++i) {
        if ((GetItemParent(rows[i]) == root) == items[i].IsScreen())
            return false;
    }
    return true;
}

// Finishes a Freeze made by the caller. The lookup is passed in so that each caller can use the
// ids it has already gathered instead of walking the tree for each item.
void CScreenListTree::ShowStateAndThaw(const IdLookup& idOf)
{
    const wxTreeItemId root = GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId list = GetFirstChild(root, cookie); list.IsOk(); list = GetNextChild(root, cookie)) {
        if (ItemOf(list).m_pList->m_bExpanded)
            Expand(list);
        else
            Collapse(list);
    }
    // The tree's selection is replaced as a whole by the model's; an item without a row is passed
    // over.
    UnselectAll();
    for (const CScreenPanelItem& item : m_Model.GetSelection()) {
        if (const wxTreeItemId id = idOf(item); id.IsOk())
            SelectItem(id, true);
    }
    wxTreeItemId caret = idOf(m_Model.GetCaret());
    // Without a caret the tree's keys would do nothing: they start from the first list.
    if (!caret.IsOk())
        caret = GetFirstChild(root, cookie);
    if (caret.IsOk())
        SetFocusedItem(caret);
    Thaw();
    // Only a thawed tree lays its items out: scrolled while frozen, it would go to the top.
    if (caret.IsOk())
        EnsureVisible(caret);
}

// Gives an empty item for an invalid id or a row without data, such as the hidden root, so callers
// can test the result instead of the id.
CScreenPanelItem CScreenListTree::ItemOf(const wxTreeItemId& id) const
{
    if (!id.IsOk())
        return {};
    auto* data = dynamic_cast<CScreenTreeItemData*>(GetItemData(id));
    return data ? data->m_Item : CScreenPanelItem();
}

// Finds a row by comparing list and screen addresses. It first matches the list and then looks
// only through that list's children; the result is an invalid id when nothing matches.
wxTreeItemId CScreenListTree::IdOf(const CScreenPanelItem& item) const
{
    if (!item.IsValid() || IsEmpty())
        return {};
    const wxTreeItemId root = GetRootItem();
    wxTreeItemIdValue lists;
    for (wxTreeItemId list = GetFirstChild(root, lists); list.IsOk(); list = GetNextChild(root, lists)) {
        if (ItemOf(list).m_pList != item.m_pList)
            continue;
        if (!item.IsScreen())
            return list;
        wxTreeItemIdValue screens;
        for (wxTreeItemId screen = GetFirstChild(list, screens); screen.IsOk(); screen = GetNextChild(list, screens)) {
            if (ItemOf(screen).m_pScreen == item.m_pScreen)
                return screen;
        }
    }
    return {};
}

std::vector<CScreenPanelItem> CScreenListTree::GetSelectedItems() const
{
    // One walk of the tree, in its order, which is the model's: looking each model item up in the
    // tree would cost a walk of a list for every item, on every change of the selection.
    wxArrayTreeItemIds ids;
    GetSelections(ids);
    std::vector<CScreenPanelItem> items;
    for (const wxTreeItemId id : ids) {
        if (const CScreenPanelItem item = ItemOf(id); item.IsValid())
            items.push_back(item);
    }
    return items;
}

void CScreenListTree::AppendCommand(wxMenu& menu, int command, const char* text) const
{
    wxString label = text;
    // The keys that work now, from the frame's table.
    const std::vector<std::string> keys = m_FrameCommands.ShortcutKeysOf(command);
    // Text after a tab is shown by wxWidgets as the item's shortcut: "&Copy" with the key "Ctrl+C"
    // becomes "&Copy\tCtrl+C". Only the first key of a command is shown.
    if (!keys.empty())
        label += "\t" + wxString::FromUTF8(keys.front());
    menu.Append(WxIdOfCommand(command), label);
    // The menu needs the wx id, while the callback is asked with the program's own command number;
    // OnMenu converts back with CommandOfWxId.
    menu.Enable(WxIdOfCommand(command), m_Commands.m_CanRun(command));
}

// Offers a submenu only when exactly one screen is selected, because the languages come from that
// screen. Otherwise a single disabled item keeps the command's place in the menu.
void CScreenListTree::AppendExportLanguage(wxMenu& menu) const
{
    const std::vector<CScreenPanelItem>& selection = m_Model.GetSelection();
    if (selection.size() != 1 || !selection.front().IsScreen()) {
        menu.Append(WxIdOfCommand(kExportLanguage), "&Export Language");
        menu.Enable(WxIdOfCommand(kExportLanguage), false);
        return;
    }
    // One item per language of the screen.
    auto* languages = new wxMenu;
    // The ids run in step with the language files, so an id carries the language's index: the
    // third language gets kExportLanguageFirst + 2, and OnMenu passes on 2. Languages beyond the
    // reserved range get no item.
    int id = kExportLanguageFirst;
    const bool enabled = m_Model.CanExportLanguage() && m_Commands.m_ExportLanguage;
    for (const auto& table : selection.front().m_pScreen->GetLanguageFiles()) {
        if (id > kExportLanguageLast)
            break;
        languages->Append(id, AnsiToWx(table->m_Language.m_strName));
        languages->Enable(id++, enabled);
    }
    menu.AppendSubMenu(languages, "&Export Language");
}

wxMenu* CScreenListTree::MakeAdvancedMenu() const
{
    auto* menu = new wxMenu;
    AppendCommand(*menu, kScreensAddToGallery, "&Add to Gallery...");
    AppendExportLanguage(*menu);
    AppendCommand(*menu, kScreensImportLanguage, "&Import Language...");
    return menu;
}

// The caller owns the returned menu; the submenu belongs to it once appended and is deleted with
// it.
wxMenu* CScreenListTree::MakeContextMenu() const
{
    auto* menu = new wxMenu;
    AppendCommand(*menu, kEditUndo, "&Undo");
    AppendCommand(*menu, kEditRedo, "&Redo");
    menu->AppendSeparator();
    AppendCommand(*menu, kEditCut, "Cu&t");
    AppendCommand(*menu, kEditCopy, "&Copy");
    AppendCommand(*menu, kEditPaste, "&Paste");
    AppendCommand(*menu, kEditDelete, "&Delete");
    menu->AppendSeparator();
    AppendCommand(*menu, kEditSelectAll, "Select &All");
    menu->AppendSeparator();
    AppendCommand(*menu, kScreensAdd, "A&dd...");
    AppendCommand(*menu, kScreensRename, "R&ename");
    menu->AppendSeparator();
    AppendCommand(*menu, kListMoveUp, "&Move Up");
    AppendCommand(*menu, kListMoveDown, "Move Dow&n");
    menu->AppendSeparator();
    menu->AppendSubMenu(MakeAdvancedMenu(), "Ad&vanced");
    menu->AppendSeparator();
    AppendCommand(*menu, kScreensProperties, "Pr&operties");
    return menu;
}

// The first selected screen's own topic wins. A list, no selection or a screen with an empty topic
// falls back to the topic of the pane.
std::string CScreenListTree::GetHelpTopic() const
{
    const CScreenPanelItem first = m_Model.GetFirstSelected();
    if (first.IsScreen()) {
        const std::string topic = first.m_pScreen->GetHelpTopic();
        if (!topic.empty())
            return topic;
    }
    return m_Model.GetServerFlag() == CScreenPanelModel::kServerPane ? "SERVER_SCREENS" : "CLIENT_SCREENS";
}

void CScreenListTree::OnCharHook(wxKeyEvent& event)
{
    // Before the frame's F1, which would show the contents.
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers() && m_FrameCommands.GetFrameWindow()) {
        m_FrameHelp.ShowTopic(GetHelpTopic());
        return;
    }
    if ((event.GetKeyCode() == WXK_PAGEDOWN || event.GetKeyCode() == WXK_PAGEUP) && !event.HasAnyModifiers()) {
        MovePage(event.GetKeyCode() == WXK_PAGEDOWN);
        return;
    }
    // Lets the tree handle the key itself. The branches above return without this, so their keys
    // go no further.
    event.Skip();
    // The pane refills the tree on a selection change, which loses the tree's own scrolling to
    // the item the key moved to.
    if (IsCaretKey(event.GetKeyCode()))
        ScrollToCaretLater();
}

void CScreenListTree::ScrollToCaretLater()
{
    // The focused item is asked for when the call runs and not captured now, because a refill in
    // between would make a stored id stale.
    CallAfter([this] {
        if (const wxTreeItemId caret = GetFocusedItem(); caret.IsOk())
            EnsureVisible(caret);
    });
}

// The tree moves by one item for the arrows only: a page moves the caret by as many items as the
// tree shows, and selects that one alone.
void CScreenListTree::MovePage(bool bDown)
{
    const wxTreeItemId caret = GetFocusedItem();
    wxRect row;
    // Without a caret, or when its row has no rectangle to measure, the page key does nothing.
    if (!caret.IsOk() || !GetBoundingRect(caret, row) || row.height <= 0)
        return;
    wxTreeItemId target = caret;
    // One row fewer than fits is moved, so that a row of the old page stays in sight: 400 pixels
    // at 20 per row give 19 steps. A window of one row would give 0, which is raised to 1 so the
    // key still moves.
    for (int step = std::max(1, GetClientSize().y / row.height - 1); step > 0; --step) {
        // Rows inside collapsed lists are not counted. At either end of the tree the walk stops at
        // the last row reached.
        const wxTreeItemId next = bDown ? GetNextVisible(target) : GetPrevVisible(target);
        if (!next.IsOk())
            break;
        target = next;
    }
    if (target == caret)
        return;
    UnselectAll();
    SelectItem(target);
    SetFocusedItem(target);
    ScrollToCaretLater();
}

void CScreenListTree::OnContextMenu(wxContextMenuEvent& event)
{
    // The menu is kept alive here until PopupMenu returns, and is then deleted.
    std::unique_ptr<wxMenu> menu(MakeContextMenu());
    PopupMenu(menu.get(), ScreenToClient(event.GetPosition()));
}

void CScreenListTree::OnMenu(wxCommandEvent& event)
{
    // The language ids are tested first because they hold an index and stand for no command of
    // their own.
    if (event.GetId() >= kExportLanguageFirst && event.GetId() <= kExportLanguageLast) {
        if (m_Commands.m_ExportLanguage)
            m_Commands.m_ExportLanguage(static_cast<size_t>(event.GetId() - kExportLanguageFirst));
        return;
    }
    const int command = CommandOfWxId(event.GetId());
    // The command is checked again when it is chosen, so the item's enabled state alone does not
    // decide whether it runs.
    if (m_Commands.m_CanRun(command))
        m_Commands.m_Run(command);
}
