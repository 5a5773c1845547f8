/*
 * Fits the shared object list to update servers: cell texts come from RecordListCellText, while
 * selection changes and opened rows go to the parent as events.
 */
#include "settings/ui/update_server_list_ctrl.h"

#include "project/record_list_cell_text.h"

std::string CUpdateServerListCtrl::GetCellText(const CSerialObject* record, int column,
                                               const std::string&) const
{
    return RecordListCellText::UpdateServer(record, column);
}

void CUpdateServerListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_OBJECT_LIST_SELECTION);
}

bool CUpdateServerListCtrl::OnOpenItem(int row, CSerialObject* record)
{
    return NotifyParent(EVT_OBJECT_LIST_DOUBLE_CLICK, row, record);
}
