/*
 * Picks the description object for a screen type and copies records without knowing their concrete
 * type, by serializing one and loading the bytes into another.
 */
#include "designer/item_list_kind.h"

#include "foundation/archive.h"
#include "foundation/serial_object.h"
#include "screens/vyx_screen_base.h"

const CItemListKind* CItemListKind::ForType(int32_t nScreenType)
{
    switch (nScreenType) {
    case kScreenButtons: return &ButtonItemKind();
    case kScreenCheckBoxes: return &CheckBoxItemKind();
    case kScreenComboBoxes: return &ComboBoxItemKind();
    case kScreenEditFields: return &EditFieldItemKind();
    case kScreenRadioButtons: return &RadioButtonItemKind();
    default: return nullptr;
    }
}

std::unique_ptr<CSerialObject> CItemListKind::Clone(const CSerialObject& record) const
{
    std::unique_ptr<CSerialObject> copy = NewRecord();
    CopyFields(record, *copy);
    return copy;
}

void CItemListKind::CopyFields(const CSerialObject& from, CSerialObject& to)
{
    std::string bytes;
    {
        // The writing archive is destroyed at the end of this block, before its bytes are read.
        CArchive out(bytes);
        // Serialize is non-const as it also loads; here it runs in the storing direction.
        const_cast<CSerialObject&>(from).Serialize(out);
    }
    CArchive in{std::string_view(bytes)};
    to.Serialize(in);
}
