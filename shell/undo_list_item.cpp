/*
 * Stores or loads one cell's five fields, in one fixed order for both directions.
 */
#include "shell/undo_list_item.h"

#include "foundation/archive.h"

void CUndoListItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nItem << m_nSubItem << m_nState << m_nImage << m_strText;
        return;
    }
    // The order must match the writing branch exactly, since the fields carry no names in the
    // archive.
    ar >> m_nItem >> m_nSubItem >> m_nState >> m_nImage >> m_strText;
}
