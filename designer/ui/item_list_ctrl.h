#pragma once
// The list of an item-list page (Buttons, Check Boxes, Combo Boxes, Edit Fields, Radio Buttons):
// one row per item record, the cells asked of the page's model by row, clicks and keys told to
// the page, and a double-click on one row asking for the item's properties.
#include "foundation/ui/object_list_ctrl.h"

#include <functional>
#include <string>

class CItemListModel;

class CItemListCtrl : public CObjectListCtrl {
public:
    // The columns, widths and profile section of the model's kind; the rows are its records.
    CItemListCtrl(wxWindow* parent, CItemListModel& model);

    int GetFocusedRow() const;
    // Selects, focuses and shows the row; the others are deselected when bOnly.
    void SelectRow(int row, bool bOnly);

protected:
    std::string GetCellText(const CSerialObject* record, int column, const std::string& columnName) const override;
    void OnSelectionNotify() override;
    bool OnOpenItem(int row, CSerialObject* record) override;

private:
    CItemListModel& m_model;
};
