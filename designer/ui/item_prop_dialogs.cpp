/*
 * Opens the properties dialog of each item kind through one template, so the functions differ only
 * in their dialog and record types. The dialog is made from the caller's entry, and its record
 * replaces that entry only after OK.
 */
#include "designer/ui/item_prop_dialogs.h"

#include "designer/ui/button_prop_dlg.h"
#include "designer/ui/check_box_prop_dlg.h"
#include "designer/ui/combo_box_prop_dlg.h"
#include "designer/ui/edit_field_prop_dlg.h"
#include "designer/ui/radio_button_prop_dlg.h"

namespace {

// Dialog needs a constructor taking parent, doc, screen and item in this order, and a GetItem
// whose result can be assigned to Item.
template <class Dialog, class Item>
int RunItemPropDialog(wxWindow* parent, CDesignDoc& doc, Item& item, CVYXScreenBase* screen)
{
    Dialog dialog(parent, doc, screen, item);
    // Every other way of ending the dialog is reported as wxID_CANCEL and returns before the
    // assignment to item.
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    item = dialog.GetItem();
    return wxID_OK;
}

} // namespace

int EditButtonItem(wxWindow* parent, CDesignDoc& doc, CButtonTextInfo& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CButtonPropDlg>(parent, doc, item, screen);
}

int EditCheckBoxItem(wxWindow* parent, CDesignDoc& doc, CCheckBoxInfo& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CCheckBoxPropDlg>(parent, doc, item, screen);
}

int EditComboBoxItem(wxWindow* parent, CDesignDoc& doc, CComboElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CComboBoxPropDlg>(parent, doc, item, screen);
}

int EditEditFieldItem(wxWindow* parent, CDesignDoc& doc, CEditElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CEditFieldPropDlg>(parent, doc, item, screen);
}

int EditRadioButtonItem(wxWindow* parent, CDesignDoc& doc, CRadioElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CRadioButtonPropDlg>(parent, doc, item, screen);
}
