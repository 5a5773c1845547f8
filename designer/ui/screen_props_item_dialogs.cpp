// The properties dialog of each item kind, as the item-list pages run it.
#include "designer/ui/screen_props_item_list_page.h"

CScreenPropsItemListPage::ItemDialog CScreenPropsItemListPage::DialogOf(const CItemListKind&)
{
    return {};
}
