/*
 * Keeps the check states in m_checks, keyed by record, and answers the list control from there.
 * ApplyChecks loads the map from the records' m_bUpload, clicks change only the map, and
 * ReadChecks writes it back. An owner must therefore call ReadChecks before it uses the flags or
 * calls ApplyChecks again, or the clicks are lost.
 */
#include "builder/ui/upload_location_list_ctrl.h"

#include "project/upload_location.h"
#include "project/record_list_cell_text.h"

bool CUploadLocationListCtrl::Setup()
{
    if (!CObjectListCtrl::Setup())
        return false;
    EnableCheckBoxes(true);
    Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& event) { OnCheck(event, true); });
    Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& event) { OnCheck(event, false); });
    ApplyChecks();
    return true;
}

void CUploadLocationListCtrl::ApplyChecks()
{
    // Starting empty drops entries of records that have left the list.
    m_checks.clear();
    for (size_t row = 0; row < GetModel().GetCount(); ++row) {
        const auto* location = dynamic_cast<const CUploadLocation*>(GetModel().GetObject(row));
        if (location)
            m_checks[location] = location->m_bUpload != 0;
    }
    Refresh();
}

void CUploadLocationListCtrl::ReadChecks()
{
    for (size_t row = 0; row < GetModel().GetCount(); ++row) {
        auto* location = dynamic_cast<CUploadLocation*>(GetModel().GetObject(row));
        // The flag is normalised to 1 or 0, and a record with no entry in the map is written as 0.
        if (location)
            location->m_bUpload = OnGetItemIsChecked(static_cast<long>(row)) ? 1 : 0;
    }
}

void CUploadLocationListCtrl::InsertLocationItem(CUploadLocation* record, int row)
{
    if (!record)
        return;
    // Entered before the row is inserted, so that the row already has its state when it is first
    // drawn.
    m_checks[record] = record->m_bUpload != 0;
    InsertObjectItem(record, row);
}

std::string CUploadLocationListCtrl::GetCellText(const CSerialObject* record, int column,
                                                 const std::string&) const
{
    return RecordListCellText::UploadLocation(record, column);
}

void CUploadLocationListCtrl::OnSelectionNotify()
{
    NotifyParent(EVT_OBJECT_LIST_SELECTION);
}

bool CUploadLocationListCtrl::OnGetItemIsChecked(long item) const
{
    // The pointer serves only as a key. A row without a record, or one not in the map, shows as
    // unchecked.
    const auto found = m_checks.find(GetModel().GetObject(static_cast<size_t>(item)));
    return found != m_checks.end() && found->second;
}

void CUploadLocationListCtrl::OnCheck(wxListEvent& event, bool checked)
{
    if (const CSerialObject* record = GetModel().GetObject(static_cast<size_t>(event.GetIndex())))
        m_checks[record] = checked;
    // Skip lets other handlers of the event run too.
    event.Skip();
}
