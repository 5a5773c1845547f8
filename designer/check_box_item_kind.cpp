// The Check Boxes page's items: CCheckBoxInfo records over the check boxes 1300 + n.
#include "designer/item_kind_adapter.h"

#include "foundation/xml_document.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_screen_check_boxes.h"

namespace {

// Used both for the records' caption IDs and for the kind's announced pattern, which must agree.
constexpr const char* kCheckBoxTextPattern = "IDS_CTRL_CHECK_BOX_%02d";

// Each item is backed by a single control, so unlike the button and combo box kinds there is no
// second control to keep in step. The class holds no data; the screen and the record carry
// everything.
class CCheckBoxItemKind final : public CItemKindAdapter<CVYXScreenCheckBoxes, CCheckBoxInfo> {
public:
    const SItemListKindInfo& Info() const override
    {
        // The lambda runs on the first call only, and later calls return the same object.
        static const SItemListKindInfo info = [] {
            SItemListKindInfo made;
            made.m_nScreenType = kScreenCheckBoxes;
            made.m_pszPageClass = "CScreenPropsCheckBoxes";
            made.m_nLimit = CVYXScreenCheckBoxes::kMaxCheckBoxes;
            made.m_pszProfileSection = "CheckBoxList";
            // Only "Label" is answered by TextIDOfColumn; the variable is supplied by VariableOf.
            made.m_aColumns = {"ID", "Label", "Lua Variable"};
            made.m_aColumnWidths = {125, 106, 79};
            made.m_pszIDCell = "CTRL_CHECK_BOX_%.2d";
            made.m_pszGroupCaption = "&Check Boxes";
            made.m_eOptions = EItemListOptions::kColumns;
            made.m_pszHelpTopic = "CHECK_BOXES_SCREEN_PROPERTIES";
            made.m_pszClipboardRoot = "VYX7_CB_CHECK_BOXES";
            made.m_pszItemElement = "CheckBox";
            made.m_aTextPatterns = {kCheckBoxTextPattern};
            made.m_aTooltips = {"Add a check box", "Remove selected check box", "Edit selected check box",
                                "Move selected check box up", "Move selected check box down"};
            return made;
        }();
        return info;
    }

    // Needs m_nID to be set already. Item 0 gets "IDS_CTRL_CHECK_BOX_01", as the texts count from
    // 1.
    void FormTextIDs(CSerialObject& record) const override
    {
        CCheckBoxInfo& info = Of(record);
        info.m_strLocCaption = CElementScreenParts::FormatID(kCheckBoxTextPattern, info.m_nID + 1);
    }

    // False, with the record untouched, when the screen has no check box of this number.
    bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const override
    {
        auto* box = Control(screen, nNumber);
        if (!box)
            return false;
        CCheckBoxInfo& info = Of(record);
        // Turns the control's ID back into an item number: with the first box at 1300, control
        // 1304 is item 4.
        info.m_nID = box->GetID() - CVYXScreenCheckBoxes::kFirstCheckBoxID;
        info.m_bEnabled = box->IsEnabled();
        info.m_bVisible = box->IsVisible();
        // Every non-zero state becomes true here, and ItemToControl writes true back as 1, so
        // another non-zero value does not survive the round trip.
        info.m_bChecked = box->GetChecked() != 0;
        info.m_strVariable = box->m_strVariable;
        FormTextIDs(record);
        return true;
    }

    // The box is found by the record's own number, so a moved item must carry its new m_nID before
    // it is written. The caption ID is not written to the control.
    void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const override
    {
        const CCheckBoxInfo& info = Of(record);
        auto* box = Control(screen, info.m_nID);
        // A record without a matching box is dropped silently, as there is no result to tell the
        // caller.
        if (!box)
            return;
        box->SetEnabled(info.m_bEnabled);
        box->SetVisible(info.m_bVisible);
        box->SetChecked(info.m_bChecked ? 1 : 0);
        box->m_strVariable = info.m_strVariable;
    }

    // The new record starts from the checked state and variable the box already has. Enabled and
    // visible are not read from it and keep the constructor's values.
    std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const override
    {
        auto* box = Control(screen, nNumber);
        if (!box)
            return nullptr;
        auto info = std::make_unique<CCheckBoxInfo>();
        info->m_nID = nNumber;
        info->m_bChecked = box->GetChecked() != 0;
        info->m_strVariable = box->m_strVariable;
        // Comes after m_nID is set, since the caption ID is formed from it.
        FormTextIDs(*info);
        return info;
    }

    std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const override
    {
        // Other columns, the variable's included, give an empty text.
        return column == "Label" ? Of(record).m_strLocCaption : std::string();
    }
    std::string VariableOf(const CSerialObject& record) const override { return Of(record).m_strVariable; }

private:
    static CVYXCtrlCheckBox* Control(const CVYXScreenBase& screen, int32_t nNumber)
    {
        // The lookup counts from 0, so item 0 is the first check box itself.
        return CElementScreenParts::Find<CVYXCtrlCheckBox>(screen, CVYXScreenCheckBoxes::kFirstCheckBoxID + nNumber);
    }
};

} // namespace

const CItemListKind& CheckBoxItemKind()
{
    static const CCheckBoxItemKind kind;
    return kind;
}
