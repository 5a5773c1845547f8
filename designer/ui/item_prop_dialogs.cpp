#include "designer/ui/item_prop_dialogs.h"

#include "designer/ui/button_prop_dlg.h"
#include "designer/ui/check_box_prop_dlg.h"
#include "designer/ui/combo_box_prop_dlg.h"
#include "designer/ui/edit_field_prop_dlg.h"
#include "designer/ui/radio_button_prop_dlg.h"
#include "project/design_doc.h"

namespace {

// The dialogs choose among the open project's languages; without a project there is nothing to
// edit.
template <class Dialog, class Item>
int RunItemPropDialog(wxWindow* parent, Item& item, CVYXScreenBase* screen)
{
    if (!g_pDesignDoc)
        return wxID_CANCEL;
    Dialog dialog(parent, screen, item);
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    item = dialog.GetItem();
    return wxID_OK;
}

} // namespace

int EditButtonItem(wxWindow* parent, CButtonTextInfo& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CButtonPropDlg>(parent, item, screen);
}

int EditCheckBoxItem(wxWindow* parent, CCheckBoxInfo& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CCheckBoxPropDlg>(parent, item, screen);
}

int EditComboBoxItem(wxWindow* parent, CComboElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CComboBoxPropDlg>(parent, item, screen);
}

int EditEditFieldItem(wxWindow* parent, CEditElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CEditFieldPropDlg>(parent, item, screen);
}

int EditRadioButtonItem(wxWindow* parent, CRadioElement& item, CVYXScreenBase* screen)
{
    return RunItemPropDialog<CRadioButtonPropDlg>(parent, item, screen);
}
