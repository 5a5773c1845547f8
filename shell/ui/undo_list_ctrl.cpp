/*
 * Shows the rows of an undoable list model and turns keys, menu picks and drags into changes of
 * that model. The model is the truth and the control only a copy of it: a command changes the
 * model first, then Refill rebuilds the whole list. The rebuild loses the selection, so moves and
 * pastes select their rows again by the indices the model returned. Shortcuts and menu entries
 * meet in DoCommand, while a drag runs from OnBeginDrag through the scroll timer to OnDragEnd and
 * DropRow.
 */
#include "shell/ui/undo_list_ctrl.h"

#include "foundation/clipboard.h"
#include "foundation/serial_object.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/menu.h>

namespace {

// While a dragged row is over the first or last visible row, the list scrolls at this pace.
constexpr int kScrollMs = 33;

// The shortcut keys of the menu texts; they work whether or not the command is in the menu.
int CommandOfKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // The modifiers must match exactly, so Ctrl+Shift+Z is no undo. A result of 0 means no
    // command, and OnKeyDown then leaves the key to the list.
    if (modifiers == wxMOD_CONTROL) {
        switch (key) {
        case 'Z': return CUndoListModel::kUndo;
        case 'Y': return CUndoListModel::kRedo;
        case 'P': return CUndoListModel::kProperties;
        case 'X': return CUndoListModel::kCut;
        case 'C': return CUndoListModel::kCopy;
        case 'V': return CUndoListModel::kPaste;
        default: return 0;
        }
    }
    if (modifiers == wxMOD_ALT && key == WXK_UP)
        return CUndoListModel::kMoveUp;
    if (modifiers == wxMOD_ALT && key == WXK_DOWN)
        return CUndoListModel::kMoveDown;
    if (modifiers == wxMOD_NONE && (key == WXK_INSERT || key == WXK_NUMPAD_INSERT))
        return CUndoListModel::kAdd;
    if (modifiers == wxMOD_NONE && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE))
        return CUndoListModel::kRemove;
    return 0;
}

} // namespace

CUndoListCtrl::CUndoListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListView(parent, id, pos, size, wxLC_REPORT), m_scrollTimer(this)
{
    m_aEnabled.fill(true);
    Bind(wxEVT_KEY_DOWN, &CUndoListCtrl::OnKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        // The menu has to live until PopupMenu returns, so this handler owns it for that time. The
        // chosen entry arrives as a wxEVT_MENU event with the command as its id.
        std::unique_ptr<wxMenu> menu = CreateContextMenu();
        PopupMenu(menu.get());
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { DoCommand(event.GetId()); });
    Bind(wxEVT_LIST_BEGIN_DRAG, &CUndoListCtrl::OnBeginDrag, this);
    Bind(wxEVT_LEFT_UP, &CUndoListCtrl::OnDragEnd, this);
    // wxWidgets expects a window that captures the mouse to handle the loss of the capture. The
    // drag is given up here and no row moves.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_nDragged = -1;
        m_scrollTimer.Stop();
    });
    Bind(wxEVT_TIMER, &CUndoListCtrl::OnScrollTimer, this);
}

void CUndoListCtrl::AddColumn(const wxString& heading, int width)
{
    AppendColumn(heading, wxLIST_FORMAT_LEFT, width);
    // The model has to know the column count before the rows are shown again with the new column.
    m_model.SetColumnCount(static_cast<size_t>(GetColumnCount()));
    Refill();
}

long CUndoListCtrl::AddRow(size_t index, std::vector<std::string> texts, int image,
                           std::unique_ptr<CSerialObject> data)
{
    // The model may clamp the index, so callers must use the returned row and not the one they
    // asked for.
    const size_t row = m_model.InsertRow(index, std::move(texts), image, std::move(data));
    Refill();
    return static_cast<long>(row);
}

CSerialObject* CUndoListCtrl::GetRowData(size_t row) const
{
    // The record stays owned by its row; the caller only borrows the pointer. A row past the end
    // gives null, for example row 3 of a list of three.
    return row < m_model.GetRowCount() ? m_model.GetRow(row).m_pData.get() : nullptr;
}

void CUndoListCtrl::Refill()
{
    // Freeze holds back painting while the list is emptied and filled, which would otherwise
    // flicker. Every path must reach the matching Thaw.
    Freeze();
    DeleteAllItems();
    for (size_t i = 0; i < m_model.GetRowCount(); ++i) {
        const SUndoListRow& row = m_model.GetRow(i);
        // The first text creates the item and the others are set on it afterwards, so each row in
        // the model needs at least one text.
        const long item = InsertItem(static_cast<long>(i), AnsiToWx(row.m_aTexts[0]), row.m_nImage);
        for (size_t column = 1; column < row.m_aTexts.size(); ++column)
            SetItem(item, static_cast<int>(column), AnsiToWx(row.m_aTexts[column]));
    }
    Thaw();
}

void CUndoListCtrl::EnableCommand(int command, bool enable)
{
    // The flags are indexed by the distance from kUndo, so the fixed command ids must stay
    // consecutive from kUndo to kPaste. Other ids, such as those of the owner's extra entries, are
    // ignored.
    if (command >= CUndoListModel::kUndo && command <= CUndoListModel::kPaste)
        m_aEnabled[static_cast<size_t>(command - CUndoListModel::kUndo)] = enable;
}

std::unique_ptr<wxMenu> CUndoListCtrl::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    const bool canPaste = Clipboard().IsFormatAvailable(CUndoListModel::kClipboardFormat);
    for (const SUndoListMenuEntry& entry : m_model.BuildMenu(m_aEnabled, GetSelectedItemCount() > 0, canPaste)) {
        // Id 0 marks a separator in the model's menu, which is why no real command may use it.
        if (entry.m_nId == 0) {
            menu->AppendSeparator();
            continue;
        }
        menu->Append(entry.m_nId, AnsiToWx(entry.m_strText))->Enable(entry.m_bEnabled);
    }
    // The line between the fixed and the extra entries is added only when there are entries on
    // both sides of it.
    if (!m_aExtra.empty() && menu->GetMenuItemCount() > 0)
        menu->AppendSeparator();
    for (const CContextMenuItem& extra : m_aExtra) {
        if (extra.m_nFlags & CContextMenuItem::kSeparator) {
            menu->AppendSeparator();
            continue;
        }
        // An entry with pictures shows its state by them; a checked one without them as a check.
        const bool pictures = extra.m_bmpChecked.IsOk() || extra.m_bmpUnchecked.IsOk();
        const bool checkable = !pictures && (extra.m_nFlags & CContextMenuItem::kChecked);
        auto* item = new wxMenuItem(menu.get(), extra.m_nId, extra.m_strText, wxEmptyString,
                                    checkable ? wxITEM_CHECK : wxITEM_NORMAL);
        // The toolkit's menus show one picture per entry: the one for the entry's state.
        const wxBitmap& picture = (extra.m_nFlags & CContextMenuItem::kChecked) ? extra.m_bmpChecked
                                                                                : extra.m_bmpUnchecked;
        // The picture must be set before Append, because GTK may not show one that is set later.
        // Enable and Check come after it, when the item belongs to the menu. Append also passes
        // the ownership of the item to the menu.
        if (picture.IsOk())
            item->SetBitmap(picture);
        menu->Append(item);
        item->Enable(!(extra.m_nFlags & CContextMenuItem::kGrayed));
        if (checkable)
            item->Check(extra.m_nFlags & CContextMenuItem::kChecked);
    }
    return menu;
}

std::vector<size_t> CUndoListCtrl::GetSelectedRows() const
{
    std::vector<size_t> rows;
    // The search runs from the top down, so the rows come out in ascending order and front() is
    // the topmost one. DoCommand and Paste rely on this.
    for (long item = GetFirstSelected(); item != -1; item = GetNextSelected(item))
        rows.push_back(static_cast<size_t>(item));
    return rows;
}

void CUndoListCtrl::SelectRows(const std::vector<size_t>& rows)
{
    // Clearing an item during the walk is harmless, since GetNextSelected searches only the items
    // after it.
    for (long item = GetFirstSelected(); item != -1; item = GetNextSelected(item))
        Select(item, false);
    for (size_t row : rows) {
        Select(static_cast<long>(row));
        EnsureVisible(static_cast<long>(row));
    }
    // The keyboard focus goes to the first of the rows, so the arrow keys go on from there.
    if (!rows.empty())
        Focus(static_cast<long>(rows.front()));
}

void CUndoListCtrl::DoCommand(int command)
{
    const std::vector<size_t> selected = GetSelectedRows();
    const long first = selected.empty() ? -1 : static_cast<long>(selected.front());
    switch (command) {
    case CUndoListModel::kUndo:
    case CUndoListModel::kRedo:
        if (command == CUndoListModel::kUndo ? m_model.Undo() : m_model.Redo())
            Refill();
        return;
    case CUndoListModel::kMoveUp:
    case CUndoListModel::kMoveDown: {
        if (first < 0)
            return;
        // A move takes only the first selected row, even when several are selected. The model
        // answers with the new index, or a negative number when the row did not move, and then the
        // list and its selection stay as they are.
        const int moved = command == CUndoListModel::kMoveUp ? m_model.MoveUp(static_cast<size_t>(first))
                                                             : m_model.MoveDown(static_cast<size_t>(first));
        if (moved < 0)
            return;
        Refill();
        SelectRows({static_cast<size_t>(moved)});
        return;
    }
    case CUndoListModel::kCopy: Copy(); return;
    case CUndoListModel::kCut:
        if (selected.empty())
            return;
        // The copy must come before the deletion, as it reads the rows from the model by the same
        // indices. The checkpoint comes after it, so that it records the list without the cut
        // rows.
        Copy();
        m_model.DeleteRows(selected);
        m_model.SaveCheckpoint();
        Refill();
        return;
    case CUndoListModel::kPaste: Paste(); return;
    default:
        if (m_callback)
            m_callback(command, first);
    }
}

void CUndoListCtrl::Copy()
{
    const std::vector<size_t> selected = GetSelectedRows();
    if (!selected.empty())
        Clipboard().SetData(CUndoListModel::kClipboardFormat, m_model.CopyRows(selected));
}

void CUndoListCtrl::Paste()
{
    const std::optional<std::string> bytes = Clipboard().GetData(CUndoListModel::kClipboardFormat);
    if (!bytes)
        return;
    const std::vector<size_t> selected = GetSelectedRows();
    // The rows go in before the first selected row, or at the end when none is selected. With rows
    // 2 and 4 of five selected, they are inserted at 2.
    const size_t at = selected.empty() ? m_model.GetRowCount() : selected.front();
    const std::vector<size_t> pasted = m_model.PasteRows(*bytes, at);
    if (pasted.empty())
        return;
    Refill();
    SelectRows(pasted);
}

void CUndoListCtrl::DropRow(long dragged, long dropRow)
{
    if (dragged < 0 || static_cast<size_t>(dragged) >= m_model.GetRowCount())
        return;
    // Onto a later row it lands after that row, onto an earlier one before it.
    size_t to = m_model.GetRowCount();
    // The target is a gap counted while the dragged row is still in its place. Dragging row 1 onto
    // row 3 gives 4, the gap after row 3; dragging row 3 onto row 1 gives 1, the gap before it. A
    // drop below the last row keeps the row count as the target.
    if (dropRow >= 0 && dropRow < static_cast<long>(m_model.GetRowCount()))
        to = static_cast<size_t>(dropRow > dragged ? dropRow + 1 : dropRow);
    const int moved = m_model.MoveRow(static_cast<size_t>(dragged), to);
    if (moved < 0)
        return;
    Refill();
    SelectRows({static_cast<size_t>(moved)});
}

void CUndoListCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (const int command = CommandOfKey(event))
        DoCommand(command);
    else
        event.Skip();
}

void CUndoListCtrl::OnBeginDrag(wxListEvent& event)
{
    m_nDragged = event.GetIndex();
    SetCursor(wxCursor(wxCURSOR_HAND));
    // With the mouse captured, the release of the button reaches OnDragEnd even when it happens
    // outside the list.
    CaptureMouse();
    m_scrollTimer.Start(kScrollMs);
}

void CUndoListCtrl::OnDragEnd(wxMouseEvent& event)
{
    event.Skip();
    if (m_nDragged < 0)
        return;
    // The drag state is cleared before the drop is judged, so each way out below leaves no drag,
    // timer or capture behind.
    const long dragged = m_nDragged;
    m_nDragged = -1;
    m_scrollTimer.Stop();
    SetCursor(wxNullCursor);
    if (HasCapture())
        ReleaseMouse();
    // Outside the list the drag is dropped; below its last row the row goes to the end.
    if (!GetClientRect().Contains(event.GetPosition()))
        return;
    DropRow(dragged, RowAt(event.GetPosition()));
}

long CUndoListCtrl::RowAt(const wxPoint& point) const
{
    // Item rectangles are in the list's own coordinates, below its header, as the point is.
    const long top = GetTopItem();
    // One row more than a full page is searched, because the last visible row may be cut off. With
    // top row 10 and 8 rows per page, rows 10 to 18 are tried, as far as they exist.
    const long end = std::min<long>(top + GetCountPerPage() + 1, GetItemCount());
    for (long item = std::max(top, 0L); item < end; ++item) {
        wxRect rect;
        if (GetItemRect(item, rect) && point.y >= rect.GetTop() && point.y <= rect.GetBottom())
            return item;
    }
    return -1;
}

void CUndoListCtrl::OnScrollTimer(wxTimerEvent&)
{
    if (m_nDragged < 0 || GetItemCount() == 0)
        return;
    // A timer event carries no mouse position, so the pointer is asked for on each tick. This
    // keeps the list scrolling while the mouse is held still.
    const long row = RowAt(ScreenToClient(wxGetMousePosition()));
    const long top = GetTopItem();
    const long bottom = std::min<long>(top + GetCountPerPage() - 1, GetItemCount() - 1);
    // Each tick reveals one more row. With 20 rows, top row 5 and 8 per page, the bottom row is
    // 12, and a pointer resting on it brings row 13 into view.
    if (row == top && top > 0)
        EnsureVisible(top - 1);
    else if (row == bottom && bottom + 1 < GetItemCount())
        EnsureVisible(bottom + 1);
}
