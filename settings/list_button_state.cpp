/*
 * Derives the enabled commands of a record list from its row count and selection; the single-row
 * commands stay off unless exactly one row is selected.
 */
#include "settings/list_button_state.h"

#include <algorithm>

CListButtonState CListButtonState::Of(size_t rowCount, const std::vector<size_t>& selectedRows)
{
    CListButtonState state;
    const size_t selected = selectedRows.size();
    state.m_bRemove = selected > 0;
    state.m_bSelectAll = selected < rowCount;
    if (selected != 1)
        return state;
    const size_t first = *std::min_element(selectedRows.begin(), selectedRows.end());
    state.m_bEdit = true;
    state.m_bMoveUp = first >= 1;
    // Adding to first avoids subtracting from an unsigned count. With 3 rows and row 2 selected, 3
    // < 3 is false.
    state.m_bMoveDown = first + 1 < rowCount;
    return state;
}
