#pragma once
// The upload page's list: ID, location, method and last upload of each location, with a check
// box per row for the location's "take part in publishing" flag. The check states belong to the
// records (not to row positions), so they follow a record when it moves.
#include "foundation/ui/object_list_ctrl.h"

#include <map>

class CUploadLocation;

class CUploadLocationListCtrl : public CObjectListCtrl {
public:
    using CObjectListCtrl::CObjectListCtrl;

    // The base set-up, then check boxes on the rows.
    bool Setup() override;
    // Each row's check box from its record's enabled flag.
    void ApplyChecks();
    // Each row's check box into its record's enabled flag.
    void ReadChecks();
    // Shows the record the owner put at that row, its check box from its enabled flag.
    void InsertLocationItem(CUploadLocation* record, int row);

protected:
    std::string GetCellText(const CSerialObject* record, int column,
                            const std::string& columnName) const override;
    void OnSelectionNotify() override;
    bool OnGetItemIsChecked(long item) const override;

private:
    void OnCheck(wxListEvent& event, bool checked);

    std::map<const CSerialObject*, bool> m_checks;
};
