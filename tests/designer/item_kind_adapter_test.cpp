// The item kinds' calls on the element lists of their screens, one row per kind: a kind reaches
// the list of a screen of its own kind only, and an item it removes gets its control back.
#include "tests/designer/screen_props_fixture.h"

#include "designer/item_list_kind.h"
#include "screens/vyx_screen_buttons.h"
#include "screens/vyx_screen_check_boxes.h"
#include "screens/vyx_screen_combo_boxes.h"
#include "screens/vyx_screen_edit_fields.h"
#include "screens/vyx_screen_radio_buttons.h"

#include <gtest/gtest.h>

namespace {

struct SItemKindRow {
    int32_t m_nType;
    int32_t m_nFirstControlID; // the control an item of number n shows as, less n
};

const SItemKindRow kItemKindRows[] = {
    {kScreenButtons, CVYXScreenButtons::kFirstButtonID},
    {kScreenCheckBoxes, CVYXScreenCheckBoxes::kFirstCheckBoxID},
    {kScreenComboBoxes, CVYXScreenComboBoxes::kFirstComboBoxID},
    {kScreenEditFields, CVYXScreenEditFields::kFirstEditID},
    {kScreenRadioButtons, CVYXScreenRadioButtons::kFirstRadioID},
};

class ItemKindAdapterTest : public ScreenPropsTest {};

} // namespace

TEST_F(ItemKindAdapterTest, EachKindEditsTheListOfItsOwnScreensOnly)
{
    for (const SItemKindRow& row : kItemKindRows) {
        SCOPED_TRACE(row.m_nType);
        const CItemListKind& kind = *CItemListKind::ForType(row.m_nType);
        CVYXScreenBase& screen = AddKindScreen(row.m_nType, "Items");
        CScreenElementList* list = kind.Elements(screen);
        ASSERT_NE(list, nullptr);
        const int32_t limit = kind.Info().m_nLimit;
        ASSERT_EQ(list->GetSlotCount(), limit);

        for (int32_t n = 0; n <= limit; ++n)
            kind.AddElement(screen, n); // the last finds the list full
        EXPECT_EQ(list->GetCount(), limit);
        EXPECT_FALSE(list->IsInUse(limit));

        CVYXCtrlBase* control = screen.FindControlByID(row.m_nFirstControlID + 1);
        ASSERT_NE(control, nullptr);
        control->SetVisible(false);
        kind.RemoveElement(screen, 1);
        EXPECT_FALSE(list->IsInUse(1));
        EXPECT_EQ(list->GetCount(), limit - 1);
        EXPECT_TRUE(control->IsVisible());
        control->SetVisible(false);
        kind.RemoveElement(screen, 1); // no longer in use: nothing happens
        EXPECT_FALSE(control->IsVisible());
        EXPECT_EQ(list->GetCount(), limit - 1);

        kind.ClearElements(screen);
        EXPECT_EQ(list->GetCount(), limit - 1);
        EXPECT_EQ(list->GetSlot(0), CScreenElementList::kEmptySlot);

        for (const SItemKindRow& other : kItemKindRows) {
            if (other.m_nType == row.m_nType)
                continue;
            CVYXScreenBase& foreign = AddKindScreen(other.m_nType, "Other");
            EXPECT_EQ(kind.Elements(foreign), nullptr) << other.m_nType;
            kind.AddElement(foreign, 0);
            EXPECT_EQ(CItemListKind::ForType(other.m_nType)->Elements(foreign)->GetCount(), 0) << other.m_nType;
        }
    }
}
