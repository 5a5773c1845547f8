#pragma once
// "Edit Field Properties": the label, default text, button text, mask and placeholder of one
// edit field of an Edit Fields screen (in the language chosen in the dialog), whether its button
// is shown, the session variable that receives the text, the input style, the alignment, the
// layout (new row, width in columns) and the Enabled and Visible states. The button's text is
// edited only while the button is shown, the mask and placeholder only with the input style
// Input mask. Works on a copy of the entry; GetItem gives it back after OK, with the mask and
// placeholder texts the dialog showed.
#include "designer/edit_element.h"
#include "designer/ui/item_prop_dlg.h"
#include "designer/ui/item_radio_group.h"
#include "designer/ui/item_spin_buddy.h"

class CDesignDoc;
class wxCheckBox;
class wxStaticText;

class CEditFieldPropDlg : public CItemPropDlg {
public:
    // The entry's ID is the item's number.
    CEditFieldPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen, const CEditElement& item);

    const CEditElement& GetItem() const { return m_item; }
    wxTextCtrl* GetLabelBox() const { return m_pLabel; }
    wxTextCtrl* GetDefaultTextBox() const { return m_pDefaultText; }
    wxTextCtrl* GetButtonTextBox() const { return m_pButtonText; }
    wxTextCtrl* GetMaskBox() const { return m_pMask; }
    wxTextCtrl* GetPlaceholderBox() const { return m_pPlaceholder; }
    wxTextCtrl* GetVariableBox() const { return m_pVariable; }
    wxTextCtrl* GetColumnsBox() const { return m_Columns.GetBox(); }
    wxSpinButton* GetColumnsArrows() const { return m_Columns.GetArrows(); }
    wxCheckBox* GetShowButtonBox() const { return m_pShowButton; }
    wxCheckBox* GetStartNewRowBox() const { return m_pStartNewRow; }
    wxCheckBox* GetEnabledBox() const { return m_pEnabled; }
    wxCheckBox* GetVisibleBox() const { return m_pVisible; }
    CItemRadioGroup& GetInputStyle() { return m_InputStyle; }
    CItemRadioGroup& GetAlignment() { return m_Alignment; }

    // The button text by Show button, the mask and placeholder by the input style. After a click
    // (check set) the typed width is checked first, its message shown when it is refused; the
    // states follow the controls all the same.
    void UpdateControlStates(bool bCheck);

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    wxSizer* MakeLeftColumn();
    wxSizer* MakeRightColumn();
    wxSizer* MakeInputStyleGroup();
    wxSizer* MakeLayoutGroup();
    bool ReadColumns(int32_t* columns);

    CEditElement m_item;
    wxTextCtrl* m_pLabel = nullptr;
    wxTextCtrl* m_pDefaultText = nullptr;
    wxCheckBox* m_pShowButton = nullptr;
    wxStaticText* m_pButtonTextLabel = nullptr;
    wxTextCtrl* m_pButtonText = nullptr;
    wxTextCtrl* m_pVariable = nullptr;
    CItemRadioGroup m_InputStyle; // 0 standard, 1 password, 2 input mask
    wxStaticText* m_pMaskLabel = nullptr;
    wxTextCtrl* m_pMask = nullptr;
    wxStaticText* m_pPlaceholderLabel = nullptr;
    wxTextCtrl* m_pPlaceholder = nullptr;
    CItemRadioGroup m_Alignment; // 0 left, 1 center, 2 right
    wxCheckBox* m_pStartNewRow = nullptr;
    CItemSpinBuddy m_Columns;
    wxCheckBox* m_pEnabled = nullptr;
    wxCheckBox* m_pVisible = nullptr;
};
