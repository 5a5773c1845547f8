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
CScreenPropsItemListPage::ItemDialog ItemDialogOver(int (*edit)(wxWindow*, CDesignDoc&, Record&, CVYXScreenBase*),
                                                    CDesignDoc& doc)
{
    return [edit, &doc](wxWindow* parent, CSerialObject& record, CVYXScreenBase& screen) {
        return edit(parent, doc, static_cast<Record&>(record), &screen) == wxID_OK;
    };
}

} // namespace

CScreenPropsItemListPage::ItemDialog CScreenPropsItemListPage::DialogOf(CDesignDoc& doc, const CItemListKind& kind)
{
    switch (kind.Info().m_nScreenType) {
    case kScreenButtons: return ItemDialogOver<CButtonTextInfo>(&EditButtonItem, doc);
    case kScreenCheckBoxes: return ItemDialogOver<CCheckBoxInfo>(&EditCheckBoxItem, doc);
    case kScreenComboBoxes: return ItemDialogOver<CComboElement>(&EditComboBoxItem, doc);
    case kScreenEditFields: return ItemDialogOver<CEditElement>(&EditEditFieldItem, doc);
    case kScreenRadioButtons: return ItemDialogOver<CRadioElement>(&EditRadioButtonItem, doc);
    default: return {};
    }
}
