/*
 * Fills the cells of a script file list from its records, counts rows by file name and passes
 * selections and double clicks to the parent window.
 */
#include "settings/ui/include_files_list_ctrl.h"

#include "project/record_list_cell_text.h"

int CIncludeFilesListCtrl::CountItemsNamed(const std::string& name, int start) const
{
    // A negative start cast to size_t would become a huge row number; -1 therefore counts from row
    // 0.
    if (start < 0)
        start = 0;
    return static_cast<int>(RecordListCellText::CountIncludeFilesNamed(
        GetModel(), name, static_cast<size_t>(start)));
}

std::string CIncludeFilesListCtrl::GetCellText(const CSerialObject* record, int column,
                                               const std::string&) const
{
    return RecordListCellText::IncludeFile(record, column);
}

void CIncludeFilesListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_OBJECT_LIST_SELECTION);
}

bool CIncludeFilesListCtrl::OnOpenItem(int row, CSerialObject* record)
{
    return NotifyParent(EVT_OBJECT_LIST_DOUBLE_CLICK, row, record);
}
