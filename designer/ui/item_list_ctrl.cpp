/*
 * Shows the records of an item-list model as rows. The constructor takes columns, widths and
 * records from the model, and GetCellText asks it again for each cell. Selection changes and
 * opened rows leave through NotifyParent.
 */
#include "designer/ui/item_list_ctrl.h"

#include "designer/item_list_model.h"

#include <algorithm>

namespace {

constexpr int kDefaultCharWidth = 6;

} // namespace

CItemListCtrl::CItemListCtrl(wxWindow* parent, CItemListModel& model) : CObjectListCtrl(parent), m_model(model)
{
    const SItemListKindInfo& info = model.Info();
    m_strColumnNames = info.m_aColumns;
    // The default widths suit a font of 6 pixels per character; a larger font widens them.
    const int charWidth = std::max(kDefaultCharWidth, GetCharWidth());
    // With a character width of 9, a width of 100 becomes 100 * 9 / 6 = 150; a font narrower than
    // 6 leaves it at 100.
    for (int width : info.m_aColumnWidths)
        m_aColumnWidths.push_back(width * charWidth / kDefaultCharWidth);
    m_strProfileSection = info.m_pszProfileSection;
    GetModel().Bind(model.GetRecords());
}

int CItemListCtrl::GetFocusedRow() const
{
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

void CItemListCtrl::SelectRow(int row, bool bOnly)
{
    // Deselecting comes before the range check, so SelectRow(-1, true) just clears the selection.
    if (bOnly)
        DeselectAll();
    if (row < 0 || row >= GetItemCount())
        return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

std::string CItemListCtrl::GetCellText(const CSerialObject* record, int column, const std::string&) const
{
    // The model answers by row, so the record's row is found by comparing addresses; a record it
    // does not hold gives an empty text.
    for (size_t row = 0; row < m_model.GetCount(); ++row) {
        if (m_model.GetObject(row) == record)
            return m_model.GetCellText(row, static_cast<size_t>(column));
    }
    return {};
}

void CItemListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_OBJECT_LIST_SELECTION);
}

bool CItemListCtrl::OnOpenItem(int row, CSerialObject* record)
{
    return NotifyParent(EVT_OBJECT_LIST_DOUBLE_CLICK, row, record);
}
