/*
 * Takes each cell's text from RecordListCellText by column name and tells the parent of selections
 * with EVT_LANGUAGE_LIST_SELECTION.
 */
#include "shell/ui/language_list_ctrl.h"

#include "project/record_list_cell_text.h"

std::string CLanguageListCtrl::GetCellText(const CSerialObject* record, int,
                                           const std::string& columnName) const
{
    return RecordListCellText::Language(record, columnName);
}

void CLanguageListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_LANGUAGE_LIST_SELECTION);
}
