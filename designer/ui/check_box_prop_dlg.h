#pragma once
// "Check Box Properties": the label of one check box of a Check Boxes screen (in the language
// chosen in the dialog), its Enabled and Visible states, its default value and the Lua variable
// that receives its state. Works on a copy of the entry; GetItem gives it back after OK.
#include "designer/ui/item_prop_dlg.h"
#include "designer/ui/item_radio_group.h"
#include "screens/check_box_info.h"

class CDesignDoc;
class wxCheckBox;

class CCheckBoxPropDlg : public CItemPropDlg {
public:
    // The entry's ID is the item's number.
    CCheckBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen, const CCheckBoxInfo& item);

    const CCheckBoxInfo& GetItem() const { return m_item; }
    wxTextCtrl* GetLabelBox() const { return m_pLabel; }
    wxTextCtrl* GetVariableBox() const { return m_pVariable; }
    wxCheckBox* GetEnabledBox() const { return m_pEnabled; }
    wxCheckBox* GetVisibleBox() const { return m_pVisible; }
    CItemRadioGroup& GetDefaultValue() { return m_DefaultValue; }

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    CCheckBoxInfo m_item;
    wxTextCtrl* m_pLabel = nullptr;
    wxTextCtrl* m_pVariable = nullptr;
    wxCheckBox* m_pEnabled = nullptr;
    wxCheckBox* m_pVisible = nullptr;
    CItemRadioGroup m_DefaultValue; // 0 unchecked, 1 checked
};
