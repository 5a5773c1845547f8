/*
 * Keeps the rows of a list and turns them into archive cells and back. WriteCells and ReadCells
 * hold the one cell form that both the clipboard bytes of CopyRows and PasteRows and the
 * whole-list Serialize use, so a change to one of the pair needs the same change in the other.
 * MoveRow and PasteRows take their own checkpoint after changing the rows; InsertRow, DeleteRows
 * and SetColumnCount take none and leave that to their caller.
 */
#include "shell/undo_list_model.h"

#include "foundation/archive.h"
#include "foundation/serial_object.h"
#include "shell/undo_list_item.h"

#include <algorithm>
#include <numeric>

namespace {

// Leads both the clipboard bytes and the serialized list; PasteRows refuses bytes that carry
// another number.
constexpr uint32_t kFormVersion = 1;

struct SCommand {
    int m_nId;
    const char* m_pText;
    // A change of this number between two shown commands is what puts a separator between them.
    int m_nGroup;
};

// Entries of one group must stay next to each other, or BuildMenu would separate them. Each id
// less kUndo indexes the shown flags, as 3009 - 3000 = 9 for kPaste, so ids have to stay within
// kCommandCount of kUndo.
constexpr SCommand kCommands[] = {
    {CUndoListModel::kUndo, "&Undo\tCtrl+Z", 0},
    {CUndoListModel::kRedo, "&Redo\tCtrl+Y", 0},
    {CUndoListModel::kAdd, "&Add...\tIns", 1},
    {CUndoListModel::kRemove, "R&emove\tDel", 1},
    {CUndoListModel::kMoveUp, "&Move Up\tAlt+Up", 2},
    {CUndoListModel::kMoveDown, "Move Dow&n\tAlt+Down", 2},
    {CUndoListModel::kProperties, "Pr&operties\tCtrl+P", 3},
    {CUndoListModel::kCut, "Cu&t\tCtrl+X", 4},
    {CUndoListModel::kCopy, "&Copy\tCtrl+C", 4},
    {CUndoListModel::kPaste, "&Paste\tCtrl+V", 4},
};

// Brings a selection into ascending order without repeats or rows past the end: {4, 1, 4, 9} with
// a count of 5 becomes {1, 4}.
std::vector<size_t> SortedRows(std::vector<size_t> rows, size_t count)
{
    // Sorting comes first because std::unique drops only neighbouring duplicates.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](size_t row) { return row >= count; }),
               rows.end());
    return rows;
}

} // namespace

void CUndoListModel::SetColumnCount(size_t columns)
{
    // A list keeps at least one column, because a row's image, state and record travel with its
    // first cell.
    m_nColumns = std::max<size_t>(columns, 1);
    for (SUndoListRow& row : m_aRows)
        row.m_aTexts.resize(m_nColumns);
}

size_t CUndoListModel::InsertRow(size_t index, std::vector<std::string> texts, int32_t image,
                                 std::unique_ptr<CSerialObject> data)
{
    index = std::min(index, m_aRows.size());
    texts.resize(m_nColumns);
    SUndoListRow row{std::move(texts), image, 0, std::move(data)};
    m_aRows.insert(m_aRows.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
    return index;
}

void CUndoListModel::DeleteRows(const std::vector<size_t>& rows)
{
    const std::vector<size_t> sorted = SortedRows(rows, m_aRows.size());
    // Erasing from the highest index down keeps the lower ones valid: for rows 1 and 3 of A B C D,
    // D goes first, then B, leaving A C.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        m_aRows.erase(m_aRows.begin() + static_cast<std::ptrdiff_t>(*it));
}

int CUndoListModel::MoveRow(size_t from, size_t to)
{
    to = std::min(to, m_aRows.size());
    // Both to == from and to == from + 1 name the place the row already has. MoveDown on the last
    // of 4 rows asks for 5, which is clamped to 4 and ends here.
    if (from >= m_aRows.size() || to == from || to == from + 1)
        return -1;
    SUndoListRow row = std::move(m_aRows[from]);
    m_aRows.erase(m_aRows.begin() + static_cast<std::ptrdiff_t>(from));
    // Taking the row out shifts the places after it up by one.
    const size_t target = to > from ? to - 1 : to;
    // Moving row 0 of A B C D to 2 gives target 1 and the order B A C D.
    m_aRows.insert(m_aRows.begin() + static_cast<std::ptrdiff_t>(target), std::move(row));
    SaveCheckpoint();
    return static_cast<int>(target);
}

// The indices in rows must exist, as they are not checked here; CopyRows filters its selection
// first and Serialize passes every row.
void CUndoListModel::WriteCells(CArchive& ar, const std::vector<size_t>& rows) const
{
    // The count is of cells, not rows: two rows of three columns write 6.
    ar << static_cast<uint32_t>(rows.size() * m_nColumns);
    for (size_t i = 0; i < rows.size(); ++i) {
        const SUndoListRow& row = m_aRows[rows[i]];
        for (size_t column = 0; column < m_nColumns; ++column) {
            CUndoListItem cell;
            // Rows are numbered by their place in the copy, so list rows 4 and 7 are written as 0
            // and 1 and read back without gaps.
            cell.m_nItem = static_cast<int32_t>(i);
            cell.m_nSubItem = static_cast<int32_t>(column);
            cell.m_nState = row.m_nState;
            cell.m_nImage = row.m_nImage;
            cell.m_strText = row.m_aTexts[column];
            cell.Serialize(ar);
            // The record goes with the first cell only; the row keeps owning it.
            if (column == 0)
                ar.WriteObject(row.m_pData.get());
        }
    }
}

// On failure rows may already hold part of the list, so a caller that must not show half a copy
// reads into a vector of its own, as PasteRows does.
bool CUndoListModel::ReadCells(CArchive& ar, std::vector<SUndoListRow>& rows) const
{
    uint32_t count = 0;
    ar >> count;
    // Testing the archive on each round stops a false, huge count as soon as the data runs out.
    for (uint32_t i = 0; i < count && ar.IsOk(); ++i) {
        CUndoListItem cell;
        cell.Serialize(ar);
        std::unique_ptr<CSerialObject> data;
        if (cell.m_nSubItem == 0)
            data = ar.ReadObject();
        // A row index can never exceed the number of cells: that bounds what a damaged copy
        // can make us allocate.
        if (cell.m_nItem < 0 || static_cast<uint32_t>(cell.m_nItem) >= count || cell.m_nSubItem < 0)
            return false;
        if (rows.size() <= static_cast<size_t>(cell.m_nItem))
            rows.resize(static_cast<size_t>(cell.m_nItem) + 1);
        SUndoListRow& row = rows[static_cast<size_t>(cell.m_nItem)];
        row.m_aTexts.resize(m_nColumns);
        // Cells from a wider list are dropped beyond this list's columns; a narrower one leaves
        // the remaining texts empty.
        if (static_cast<size_t>(cell.m_nSubItem) < m_nColumns)
            row.m_aTexts[static_cast<size_t>(cell.m_nSubItem)] = cell.m_strText;
        if (cell.m_nSubItem == 0) {
            row.m_nImage = cell.m_nImage;
            row.m_nState = cell.m_nState;
            row.m_pData = std::move(data);
        }
    }
    return ar.IsOk();
}

std::string CUndoListModel::CopyRows(const std::vector<size_t>& rows) const
{
    std::string bytes;
    CArchive ar(bytes);
    ar << kFormVersion;
    // The copy follows list order, whatever order the rows were selected in.
    WriteCells(ar, SortedRows(rows, m_aRows.size()));
    return bytes;
}

std::vector<size_t> CUndoListModel::PasteRows(const std::string& bytes, size_t index, std::string* error)
{
    CArchive ar{std::string_view(bytes)};
    uint32_t version = 0;
    ar >> version;
    std::vector<SUndoListRow> rows;
    // Everything is read into a separate vector first, so refused bytes leave the model unchanged.
    if (!ReadCells(ar, rows) || version != kFormVersion) {
        if (error)
            *error = ar.IsOk() ? "The clipboard does not hold rows of a list." : ar.GetError();
        return {};
    }
    index = std::min(index, m_aRows.size());
    std::vector<size_t> inserted(rows.size());
    // Three rows pasted at index 2 give {2, 3, 4}.
    std::iota(inserted.begin(), inserted.end(), index);
    // A row that no cell named was only made by growing the vector and has no texts yet; this
    // gives it one per column.
    for (SUndoListRow& row : rows)
        row.m_aTexts.resize(m_nColumns);
    // The rows are moved because each solely owns its record and cannot be copied.
    m_aRows.insert(m_aRows.begin() + static_cast<std::ptrdiff_t>(index),
                   std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    SaveCheckpoint();
    return inserted;
}

std::vector<SUndoListMenuEntry> CUndoListModel::BuildMenu(const std::array<bool, kCommandCount>& shown,
                                                          bool hasSelection, bool canPaste) const
{
    std::vector<SUndoListMenuEntry> menu;
    int lastGroup = -1;
    for (const SCommand& command : kCommands) {
        if (!shown[static_cast<size_t>(command.m_nId - kUndo)])
            continue;
        // Comparing with the last shown command, not the last in the table, avoids leading or
        // doubled separators: with only Undo and Cut shown, the menu is Undo, separator, Cut.
        if (lastGroup != -1 && command.m_nGroup != lastGroup)
            menu.push_back({});
        lastGroup = command.m_nGroup;
        bool enabled = true;
        switch (command.m_nId) {
        // Checkpoints follow the change, so the newest snapshot is the present state and undo
        // needs an earlier one as well.
        case kUndo: enabled = GetUndoCount() >= 2; break;
        case kRedo: enabled = GetRedoCount() > 0; break;
        case kRemove:
        case kMoveUp:
        case kMoveDown:
        case kProperties:
        case kCut:
        case kCopy: enabled = hasSelection; break;
        case kPaste: enabled = canPaste; break;
        default: break;
        }
        menu.push_back({command.m_nId, command.m_pText, enabled});
    }
    return menu;
}

void CUndoListModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kFormVersion;
        std::vector<size_t> all(m_aRows.size());
        std::iota(all.begin(), all.end(), 0);
        WriteCells(ar, all);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    // Cells are placed by row index over whatever m_aRows holds, so ResetBeforeLoad has to empty
    // it first or surplus old rows would stay.
    ReadCells(ar, m_aRows);
}
