#pragma once
// The window-free half of the undoable list: its rows (a text per column, an image, a state and
// an owned item-data record), moving rows, copies of rows as bytes for the clipboard, undo and
// redo of the rows by snapshots, and which context-menu commands are shown and enabled.
#include "foundation/snapshot_undo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSerialObject;

struct SUndoListRow {
    std::vector<std::string> m_aTexts; // one per column
    int32_t m_nImage = -1;
    uint32_t m_nState = 0;
    std::unique_ptr<CSerialObject> m_pData;
};

struct SUndoListMenuEntry {
    int m_nId = 0; // 0: a separator
    std::string m_strText;
    bool m_bEnabled = true;
};

class CUndoListModel : public CSnapshotUndo {
public:
    // The fixed commands, in menu order.
    enum : int {
        kUndo = 3000, kRedo, kAdd, kRemove, kMoveUp, kMoveDown, kProperties, kCut, kCopy, kPaste,
    };
    static constexpr int kCommandCount = 10;
    static constexpr char kClipboardFormat[] = "undo_list_ctrl_ob";

    explicit CUndoListModel(size_t columnCount = 1) : m_nColumns(columnCount > 0 ? columnCount : 1) {}

    size_t GetColumnCount() const { return m_nColumns; }
    void SetColumnCount(size_t columns);
    size_t GetRowCount() const { return m_aRows.size(); }
    const SUndoListRow& GetRow(size_t row) const { return m_aRows[row]; }

    // Inserts at index (clamped to the row count); texts are padded or cut to the column count.
    size_t InsertRow(size_t index, std::vector<std::string> texts, int32_t image = -1,
                     std::unique_ptr<CSerialObject> data = nullptr);
    // Deletes the rows (any order, duplicates and rows past the end ignored) and their records.
    void DeleteRows(const std::vector<size_t>& rows);

    // Moves one row to stand at index to of the list before the move (the row count: after the
    // last) and takes a checkpoint; the row's new index, or -1 when nothing moved.
    int MoveRow(size_t from, size_t to);
    int MoveUp(size_t row) { return row == 0 ? -1 : MoveRow(row, row - 1); }
    int MoveDown(size_t row) { return MoveRow(row, row + 2); }

    // The rows' cells, serialized, for the clipboard format.
    std::string CopyRows(const std::vector<size_t>& rows) const;
    // Inserts the copied rows at index (clamped) and takes a checkpoint; the new rows' indices,
    // or none (and *error) when the bytes are not a copy of rows.
    std::vector<size_t> PasteRows(const std::string& bytes, size_t index, std::string* error = nullptr);

    // The context menu: each shown command in order, separators between groups, greyed where it
    // cannot run now; the shown flags are indexed from kUndo.
    std::vector<SUndoListMenuEntry> BuildMenu(const std::array<bool, kCommandCount>& shown,
                                              bool hasSelection, bool canPaste) const;

    // A 32-bit 1, then the cell list.
    void Serialize(CArchive& ar) override;
    void ResetBeforeLoad() override { m_aRows.clear(); }

private:
    void WriteCells(CArchive& ar, const std::vector<size_t>& rows) const;
    // Reads a cell list into rows; false on a damaged list.
    bool ReadCells(CArchive& ar, std::vector<SUndoListRow>& rows) const;

    size_t m_nColumns;
    std::vector<SUndoListRow> m_aRows;
};
