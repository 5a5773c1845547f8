#pragma once
// "Radio Button Properties": the label of one radio button of a Radio Buttons screen (in the
// language chosen in the dialog) and its Enabled and Visible states. Works on a copy of the
// entry; GetItem gives it back after OK.
#include "designer/radio_element.h"
#include "designer/ui/item_prop_dlg.h"

class CDesignDoc;
class wxCheckBox;

class CRadioButtonPropDlg : public CItemPropDlg {
public:
    // The entry's ID is the item's number.
    CRadioButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen, const CRadioElement& item);

    const CRadioElement& GetItem() const { return m_item; }
    wxTextCtrl* GetLabelBox() const { return m_pLabel; }
    wxCheckBox* GetEnabledBox() const { return m_pEnabled; }
    wxCheckBox* GetVisibleBox() const { return m_pVisible; }

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    CRadioElement m_item;
    wxTextCtrl* m_pLabel = nullptr;
    wxCheckBox* m_pEnabled = nullptr;
    wxCheckBox* m_pVisible = nullptr;
};
