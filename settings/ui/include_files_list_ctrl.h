#pragma once
// The include page's list of script files: the file name in the one column.
#include "foundation/ui/object_list_ctrl.h"

class CIncludeFilesListCtrl : public CObjectListCtrl {
public:
    using CObjectListCtrl::CObjectListCtrl;

    // How many rows from the start on hold a file of that name in any letter case.
    int CountItemsNamed(const std::string& name, int start) const;

protected:
    std::string GetCellText(const CSerialObject* record, int column,
                            const std::string& columnName) const override;
    void OnSelectionNotify() override;
    bool OnOpenItem(int row, CSerialObject* record) override;
};
