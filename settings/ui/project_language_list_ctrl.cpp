/*
 * Sets up a three-column language list, takes each cell's text by column name and tells the parent
 * about selection changes.
 */
#include "settings/ui/project_language_list_ctrl.h"

#include "project/record_list_cell_text.h"

CProjectLanguageListCtrl::CProjectLanguageListCtrl(wxWindow* parent) : CObjectListCtrl(parent)
{
    // Names and widths pair by position, so "Default" is 53 wide; a new column needs both.
    m_strColumnNames = {"Language", "Default", "Language File"};
    m_aColumnWidths = {78, 53, 312};
    m_strProfileSection = "LangMgr";
    SetName("Languages");
}

std::string CProjectLanguageListCtrl::GetCellText(const CSerialObject* record, int,
                                                  const std::string& columnName) const
{
    return RecordListCellText::Language(record, columnName);
}

void CProjectLanguageListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_OBJECT_LIST_SELECTION);
}
