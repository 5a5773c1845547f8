#pragma once
// The language page's list: each language's name and whether it is the default.
#include "foundation/ui/object_list_ctrl.h"

class CLanguageListCtrl : public CObjectListCtrl {
public:
    using CObjectListCtrl::CObjectListCtrl;

protected:
    std::string GetCellText(const CSerialObject* record, int column,
                            const std::string& columnName) const override;
    void OnSelectionNotify() override;
};
