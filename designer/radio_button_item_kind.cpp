// The Radio Buttons page's items: CRadioElement records over the radio buttons 604 + n.
#include "designer/item_kind_adapter.h"

#include "designer/radio_element.h"
#include "foundation/xml_document.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_screen_radio_buttons.h"

namespace {

// Used both for a record's caption id and for the text patterns a paste renumbers by, so the two
// cannot drift apart. Number 0 gives IDS_CTRL_RADIO_BUTTON_01.
constexpr const char* kRadioCaptionPattern = "IDS_CTRL_RADIO_BUTTON_%.2d";

// Translates between CRadioElement records and the screen's controls. It has no fields of its own;
// each method works on the screen and record passed in.
class CRadioButtonItemKind final : public CItemKindAdapter<CVYXScreenRadioButtons, CRadioElement> {
public:
    const SItemListKindInfo& Info() const override
    {
        // Built by the lambda on the first call and kept until the program ends, so the returned
        // reference stays valid.
        static const SItemListKindInfo info = [] {
            SItemListKindInfo made;
            made.m_nScreenType = kScreenRadioButtons;
            made.m_pszPageClass = "CScreenPropsRadioButtons";
            made.m_nLimit = CVYXScreenRadioButtons::kMaxRadioButtons;
            made.m_pszProfileSection = "RadioButtonsList";
            // TextIDOfColumn compares with "Label", so renaming that column here means changing it
            // there too.
            made.m_aColumns = {"ID", "Label"};
            made.m_aColumnWidths = {146, 81};
            made.m_pszIDCell = "CTRL_RADIO_BUTTON_%.2d";
            made.m_pszGroupCaption = "Radio Buttons";
            made.m_eOptions = EItemListOptions::kRadio;
            made.m_pszHelpTopic = "RADIO_BUTTONS_SCREEN_PROPERTIES";
            made.m_pszClipboardRoot = "VYX7_CB_RADIO_BUTTONS";
            made.m_pszItemElement = "RadioButton";
            made.m_aTextPatterns = {kRadioCaptionPattern};
            // In the order add, remove, edit, up, down, as in SItemListButtonStates.
            made.m_aTooltips = {"Add a radio button", "Remove selected radio button(s)", "Edit selected radio button",
                                "Move selected radio button up", "Move selected radio button down"};
            return made;
        }();
        return info;
    }

    // Must run after each change of m_nID, or the caption id still points at the old number's
    // text.
    void FormTextIDs(CSerialObject& record) const override
    {
        CRadioElement& info = Of(record);
        info.m_strCaption = CElementScreenParts::FormatID(kRadioCaptionPattern, info.m_nID + 1);
    }

    // Returns false and leaves the record untouched when the screen has no such control. The
    // control id is turned back into a number: 606 gives 2.
    bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const override
    {
        auto* radio = Control(screen, nNumber);
        if (!radio)
            return false;
        CRadioElement& info = Of(record);
        info.m_nID = radio->GetID() - CVYXScreenRadioButtons::kFirstRadioID;
        info.m_bEnabled = radio->IsEnabled();
        info.m_bVisible = radio->IsVisible();
        FormTextIDs(record);
        return true;
    }

    // Writes only the enabled and visible states; the caption is a message id and is not set on
    // the control. A missing control is skipped.
    void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const override
    {
        const CRadioElement& info = Of(record);
        if (auto* radio = Control(screen, info.m_nID)) {
            radio->SetEnabled(info.m_bEnabled);
            radio->SetVisible(info.m_bVisible);
        }
    }

    // Gives null when the screen has no control for the number. The number is set before
    // FormTextIDs, which reads it.
    std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const override
    {
        if (!Control(screen, nNumber))
            return nullptr;
        auto info = std::make_unique<CRadioElement>();
        info->m_nID = nNumber;
        info->m_bEnabled = true;
        info->m_bVisible = true;
        FormTextIDs(*info);
        return info;
    }

    std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const override
    {
        return column == "Label" ? Of(record).m_strCaption : std::string();
    }
    std::string VariableOf(const CSerialObject&) const override { return {}; }

private:
    // Takes a const screen yet returns a control that can be changed, so reading and writing share
    // one lookup.
    static CVYXCtrlRadioButton* Control(const CVYXScreenBase& screen, int32_t nNumber)
    {
        return CElementScreenParts::Find<CVYXCtrlRadioButton>(screen, CVYXScreenRadioButtons::kFirstRadioID + nNumber);
    }
};

} // namespace

const CItemListKind& RadioButtonItemKind()
{
    // One object serves all callers, who may keep the reference.
    static const CRadioButtonItemKind kind;
    return kind;
}
