#pragma once
// The window-free half of the record list control: the bound record list, the cell-text rule,
// the editing steps the list pages share (remove the selected rows, move one row, where a new
// row goes), the column widths kept in the profile, and undo and redo of the whole bound list by
// snapshots. Rows are the list's positions: the control shows row i as record i, so rows and list
// stay in step by construction; selections are passed in as sorted row indices.
#include "foundation/snapshot_undo.h"
#include "foundation/bound_object_list.h"

#include <memory>
#include <string>
#include <vector>

class CObjectListModel : public CSnapshotUndo {
public:
    static constexpr size_t kMaxCellText = 255;
    static constexpr int kDefaultColumnWidth = 100;

    CObjectListModel() = default;

    // Binds the owner's list (not owned); replaces any earlier binding.
    template <class T> void Bind(std::vector<std::unique_ptr<T>>& list)
    {
        m_pList = std::make_unique<CBoundObjectList<T>>(list);
    }
    void Unbind() { m_pList.reset(); }
    bool IsBound() const { return m_pList != nullptr; }

    size_t GetCount() const { return m_pList ? m_pList->GetCount() : 0; }
    CSerialObject* GetObject(size_t row) const { return m_pList ? m_pList->GetAt(row) : nullptr; }

    // Every CR LF pair becomes one blank (a lone CR or LF stays); a text longer than 255 bytes
    // keeps its first 252 and ends in "...".
    static std::string FormatCellText(const std::string& text);

    // Removes and deletes the records of the selected rows. Returns how many went; *newSelection
    // is the row to select afterwards: the first selected index, or the last row when that is now
    // past the end; with nothing selected, row 0. -1 when the list is empty.
    size_t RemoveRows(const std::vector<size_t>& selectedRows, int* newSelection);
    // Removes and deletes one record (matched by address); false when it is not in the list.
    bool RemoveObject(const CSerialObject* record);

    // With exactly one row selected and a neighbour on that side, swaps the two records and
    // returns the neighbour's row (to select); -1 otherwise, nothing changed.
    int MoveUp(const std::vector<size_t>& selectedRows);
    int MoveDown(const std::vector<size_t>& selectedRows);

    // Where a new record goes: the row that is both selected and focused, else the row count.
    size_t GetInsertIndex(const std::vector<size_t>& selectedRows, int focusedRow) const;

    // Column widths: each given width, or 100 when missing or below 1; with a profile section,
    // the profile's integer under the section and the column name, that width as its default.
    static std::vector<int> ResolveColumnWidths(const std::vector<std::string>& columnNames,
                                                const std::vector<int>& widths,
                                                const std::string& profileSection);
    // Writes each column's width under the section (nothing for an empty section).
    static void SaveColumnWidths(const std::vector<std::string>& columnNames,
                                 const std::vector<int>& widths, const std::string& profileSection);


    void Serialize(CArchive& ar) override;
    void ResetBeforeLoad() override;

private:
    int MoveSelected(const std::vector<size_t>& selectedRows, int step);

    std::unique_ptr<IBoundObjectList> m_pList;
};
