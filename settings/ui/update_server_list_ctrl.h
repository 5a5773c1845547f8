#pragma once
// The update-server page's list: title, location and type of each server.
#include "foundation/ui/object_list_ctrl.h"

class CUpdateServerListCtrl : public CObjectListCtrl {
public:
    using CObjectListCtrl::CObjectListCtrl;

protected:
    std::string GetCellText(const CSerialObject* record, int column,
                            const std::string& columnName) const override;
    void OnSelectionNotify() override;
    bool OnOpenItem(int row, CSerialObject* record) override;
};
