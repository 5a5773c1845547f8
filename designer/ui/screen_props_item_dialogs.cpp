// The properties dialog of each item kind, as the item-list pages run it.
#include "designer/combo_element.h"
#include "designer/edit_element.h"
#include "designer/radio_element.h"
#include "designer/ui/item_prop_dialogs.h"
#include "designer/ui/screen_props_item_list_page.h"
#include "screens/button_text_info.h"
#include "screens/check_box_info.h"
#include "screens/vyx_screen_base.h"

#include <wx/defs.h>

namespace {

// One kind's entry function over the page's records of that kind.
template <class Record>
CScreenPropsItemListPage::ItemDialog ItemDialogOver(int (*edit)(wxWindow*, Record&, CVYXScreenBase*))
{
    return [edit](wxWindow* parent, CSerialObject& record, CVYXScreenBase& screen) {
        return edit(parent, static_cast<Record&>(record), &screen) == wxID_OK;
    };
}

} // namespace

CScreenPropsItemListPage::ItemDialog CScreenPropsItemListPage::DialogOf(const CItemListKind& kind)
{
    switch (kind.Info().m_nScreenType) {
    case kScreenButtons: return ItemDialogOver<CButtonTextInfo>(&EditButtonItem);
    case kScreenCheckBoxes: return ItemDialogOver<CCheckBoxInfo>(&EditCheckBoxItem);
    case kScreenComboBoxes: return ItemDialogOver<CComboElement>(&EditComboBoxItem);
    case kScreenEditFields: return ItemDialogOver<CEditElement>(&EditEditFieldItem);
    case kScreenRadioButtons: return ItemDialogOver<CRadioElement>(&EditRadioButtonItem);
    default: return {};
    }
}
