#pragma once
// "Button Properties": the text of one button of a Buttons screen and the description beside it
// (in the language chosen in the dialog), and the button's Enabled and Visible states. Works on
// a copy of the entry; GetItem gives it back after OK.
#include "designer/ui/item_prop_dlg.h"
#include "screens/button_text_info.h"

class CDesignDoc;
class wxCheckBox;

class CButtonPropDlg : public CItemPropDlg {
public:
    // The entry's ID is the item's number.
    CButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen, const CButtonTextInfo& item);

    const CButtonTextInfo& GetItem() const { return m_item; }
    wxTextCtrl* GetButtonTextBox() const { return m_pButtonText; }
    wxTextCtrl* GetDescriptionBox() const { return m_pDescription; }
    wxCheckBox* GetEnabledBox() const { return m_pEnabled; }
    wxCheckBox* GetVisibleBox() const { return m_pVisible; }

protected:
    void ShowFields() override;
    bool ReadFields() override;

private:
    CButtonTextInfo m_item;
    wxTextCtrl* m_pButtonText = nullptr;
    wxTextCtrl* m_pDescription = nullptr;
    wxCheckBox* m_pEnabled = nullptr;
    wxCheckBox* m_pVisible = nullptr;
};
