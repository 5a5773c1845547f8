#pragma once
// "Combo Box Properties": the label, default text and items of one combo box of a Combo Boxes
// screen (in the language chosen in the dialog), its style, sorting, the lines shown when it
// drops down, the session variable that receives the selection, and its Enabled and Visible
// states. Works on a copy of the entry; GetItem gives it back after OK.
#include "designer/combo_element.h"
#include "designer/ui/item_prop_dlg.h"
#include "designer/ui/item_radio_group.h"
#include "designer/ui/item_spin_buddy.h"

class CDesignDoc;
class wxCheckBox;

class CComboBoxPropDlg : public CItemPropDlg {
public:
    // The entry's ID is the item's number.
    CComboBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen, const CComboElement& item);

    const CComboElement& GetItem() const { return m_item; }
    wxTextCtrl* GetLabelBox() const { return m_pLabel; }
    wxTextCtrl* GetDefaultTextBox() const { return m_pDefaultText; }
    wxTextCtrl* GetItemsBox() const { return m_pItems; }
    wxTextCtrl* GetVariableBox() const { return m_pVariable; }
    wxTextCtrl* GetLinesBox() const { return m_Lines.GetBox(); }
    wxCheckBox* GetSortedBox() const { return m_pSorted; }
    wxCheckBox* GetEnabledBox() const { return m_pEnabled; }
    wxCheckBox* GetVisibleBox() const { return m_pVisible; }
    CItemRadioGroup& GetComboType() { return m_ComboType; }

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxSizer* MakeOptions(wxWindow* parent);

    CComboElement m_item;
    wxTextCtrl* m_pLabel = nullptr;
    wxTextCtrl* m_pDefaultText = nullptr;
    wxTextCtrl* m_pItems = nullptr;
    wxTextCtrl* m_pVariable = nullptr;
    CItemSpinBuddy m_Lines;
    wxCheckBox* m_pSorted = nullptr;
    wxCheckBox* m_pEnabled = nullptr;
    wxCheckBox* m_pVisible = nullptr;
    CItemRadioGroup m_ComboType; // 0 drop-down list, 1 drop-down edit
};
