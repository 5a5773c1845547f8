// The Combo Boxes page's items: CComboElement records over the combo box 502 + n and its label,
// the static text 211 + n.
#include "designer/item_kind_adapter.h"

#include "designer/combo_element.h"
#include "foundation/xml_document.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_combo_boxes.h"

namespace {

// These three serve both FormTextIDs and the pattern list in Info. The label pattern has the same
// text as the description pattern of the Buttons page.
constexpr const char* kComboLabelPattern = "IDS_CTRL_STATICTEXT_LABEL_%02d";
constexpr const char* kComboDefaultPattern = "IDS_CTRL_COMBOBOX_%02d_DEFAULT";
constexpr const char* kComboItemsPattern = "IDS_CTRL_COMBOBOX_%02d_ITEMS";

// An item is a pair, the combo box and its label, and the methods that touch a screen give up
// unless both are there. The label follows the combo box in its enabled and visible state, while
// the remaining settings belong to the combo box alone.
class CComboBoxItemKind final : public CItemKindAdapter<CVYXScreenComboBoxes, CComboElement> {
public:
    const SItemListKindInfo& Info() const override
    {
        // Filled once and then shared by later calls. m_eOptions is not assigned here, unlike in
        // the other two kinds, so it keeps the default of SItemListKindInfo.
        static const SItemListKindInfo info = [] {
            SItemListKindInfo made;
            made.m_nScreenType = kScreenComboBoxes;
            made.m_pszPageClass = "CScreenPropsComboBoxes";
            made.m_nLimit = CVYXScreenComboBoxes::kMaxComboBoxes;
            made.m_pszProfileSection = "ComboBoxesList";
            made.m_aColumns = {"ID", "Label", "Session Variable"};
            made.m_aColumnWidths = {163, 164, 163};
            made.m_pszIDCell = "CTRL_COMBOBOX_%.2d";
            made.m_pszGroupCaption = "&Combo Boxes";
            made.m_pszHelpTopic = "COMBO_BOXES_SCREEN_PROPERTIES";
            made.m_pszClipboardRoot = "VYX7_CB_COMBO_BOXES";
            made.m_pszItemElement = "ComboBox";
            // In the order label, default text, items, as FormTextIDs forms them.
            made.m_aTextPatterns = {kComboLabelPattern, kComboDefaultPattern, kComboItemsPattern};
            made.m_aTooltips = {"Add a combo box", "Remove selected combo box(es)", "Edit selected combo box",
                                "Move selected combo box up", "Move selected combo box down"};
            return made;
        }();
        return info;
    }

    // Overwrites all three IDs from m_nID, which must be set before. Item 0 gets
    // "IDS_CTRL_STATICTEXT_LABEL_01", "IDS_CTRL_COMBOBOX_01_DEFAULT" and
    // "IDS_CTRL_COMBOBOX_01_ITEMS".
    void FormTextIDs(CSerialObject& record) const override
    {
        CComboElement& info = Of(record);
        info.m_strCaption = CElementScreenParts::FormatID(kComboLabelPattern, info.m_nID + 1);
        info.m_strDefaultText = CElementScreenParts::FormatID(kComboDefaultPattern, info.m_nID + 1);
        info.m_strItems = CElementScreenParts::FormatID(kComboItemsPattern, info.m_nID + 1);
    }

    bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const override
    {
        auto* combo = Combo(screen, nNumber);
        // Nothing is read from the label, but requiring it here means that an item accepted from a
        // screen can also be written back to it by ItemToControl.
        if (!combo || !Label(screen, nNumber))
            return false;
        CComboElement& info = Of(record);
        // With the first combo box at 502, control 505 is item 3.
        info.m_nID = combo->GetID() - CVYXScreenComboBoxes::kFirstComboBoxID;
        Take(*combo, info);
        info.m_bEnabled = combo->IsEnabled();
        info.m_bVisible = combo->IsVisible();
        FormTextIDs(record);
        return true;
    }

    // Writes nothing unless both controls exist, so the pair cannot drift apart. The text IDs in
    // the record are not passed to the controls.
    void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const override
    {
        const CComboElement& info = Of(record);
        auto* combo = Combo(screen, info.m_nID);
        auto* label = Label(screen, info.m_nID);
        if (!combo || !label)
            return;
        // Both pointers are cast to the base class because the elements of the braced list must
        // have one type.
        for (CVYXCtrlBase* control : {static_cast<CVYXCtrlBase*>(combo), static_cast<CVYXCtrlBase*>(label)}) {
            control->SetEnabled(info.m_bEnabled);
            control->SetVisible(info.m_bVisible);
        }
        // These four assignments mirror Take. A setting added to one has to be added to the other,
        // or it is lost when an item is read and written back.
        combo->m_strVariable = info.m_strVariable;
        combo->m_nLines = info.m_nLines;
        combo->SetSorted(info.m_bSorted);
        combo->m_nComboType = info.m_nComboType;
    }

    // Null when either control of the pair is missing, and then no item can be started for that
    // number.
    std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const override
    {
        auto* combo = Combo(screen, nNumber);
        if (!combo || !Label(screen, nNumber))
            return nullptr;
        auto info = std::make_unique<CComboElement>();
        info->m_nID = nNumber;
        // Set outright rather than read, so a new item starts enabled and visible even where the
        // unused combo box is disabled or hidden.
        info->m_bEnabled = true;
        info->m_bVisible = true;
        Take(*combo, *info);
        FormTextIDs(*info);
        return info;
    }

    std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const override
    {
        // The default text and the items have IDs too but no column, so only the caption is
        // returned.
        return column == "Label" ? Of(record).m_strCaption : std::string();
    }
    std::string VariableOf(const CSerialObject& record) const override { return Of(record).m_strVariable; }

private:
    // The combo box's own settings.
    static void Take(const CVYXCtrlComboBox& combo, CComboElement& info)
    {
        // Shared by ItemFromControl and StartAdd so that both copy the same settings. The enabled
        // and visible flags are left out because the two callers treat them differently.
        info.m_strVariable = combo.m_strVariable;
        info.m_nLines = combo.m_nLines;
        info.m_bSorted = combo.IsSorted();
        info.m_nComboType = combo.m_nComboType;
    }
    static CVYXCtrlComboBox* Combo(const CVYXScreenBase& screen, int32_t nNumber)
    {
        return CElementScreenParts::Find<CVYXCtrlComboBox>(screen, CVYXScreenComboBoxes::kFirstComboBoxID + nNumber);
    }
    static CVYXCtrlStaticText* Label(const CVYXScreenBase& screen, int32_t nNumber)
    {
        // The label is found by the same item number as its combo box, through LabelID rather than
        // an offset kept here.
        return CElementScreenParts::Find<CVYXCtrlStaticText>(screen, CElementScreenParts::LabelID(nNumber));
    }
};

} // namespace

const CItemListKind& ComboBoxItemKind()
{
    // Created on first use and shared by all callers, which is possible because the kind is
    // constant and has no data of its own.
    static const CComboBoxItemKind kind;
    return kind;
}
