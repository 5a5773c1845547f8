#pragma once
// Which commands of a record list page may run, from the number of rows n, the number of selected
// rows k and the first selected row f: Edit with k = 1, Remove (and Cut, Copy) with k >= 1, Move
// Up with k = 1 and f >= 1, Move Down with k = 1 and f < n - 1, Select All while k < n. The
// buttons and the context menu follow the same rule.
#include <cstddef>
#include <vector>

struct CListButtonState {
    // selectedRows: the selected rows in any order.
    static CListButtonState Of(size_t rowCount, const std::vector<size_t>& selectedRows);

    bool m_bEdit = false;
    bool m_bRemove = false;
    bool m_bMoveUp = false;
    bool m_bMoveDown = false;
    bool m_bSelectAll = false;
};
