// The Buttons page's items: CButtonTextInfo records over the button 121 + n and its description,
// the static text 211 + n.
#include "designer/item_kind_adapter.h"

#include "foundation/xml_document.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_buttons.h"

namespace {

// FormTextIDs and Info share these two patterns, so the IDs given to a record and those announced
// for the kind stay in step.
constexpr const char* kButtonTextPattern = "IDS_CTRL_BUTTON_%02d";
constexpr const char* kButtonDescriptionPattern = "IDS_CTRL_STATICTEXT_LABEL_%02d";

// Keeps no state of its own: each call finds its controls in the screen by item number. That
// number counts from 0 in the records, while the text IDs count from 1.
class CButtonItemKind final : public CItemKindAdapter<CVYXScreenButtons, CButtonTextInfo> {
public:
    const SItemListKindInfo& Info() const override
    {
        // Built once, on the first call, so the returned reference stays valid for later callers.
        static const SItemListKindInfo info = [] {
            SItemListKindInfo made;
            made.m_nScreenType = kScreenButtons;
            made.m_pszPageClass = "CScreenPropsButtons";
            made.m_nLimit = CVYXScreenButtons::kMaxButtons;
            made.m_pszProfileSection = "ButtonList";
            // TextIDOfColumn compares against these titles literally, so a title renamed here must
            // be renamed there too. The widths below follow the same order.
            made.m_aColumns = {"ID", "Label", "Description"};
            made.m_aColumnWidths = {117, 85, 204};
            made.m_pszIDCell = "CTRL_BUTTON_%.2d";
            made.m_pszGroupCaption = "B&uttons";
            made.m_eOptions = EItemListOptions::kButtonSize;
            made.m_pszHelpTopic = "BUTTONS_SCREEN_PROPERTIES";
            made.m_pszClipboardRoot = "VYX7_CB_BUTTONS";
            made.m_pszItemElement = "ButtonText";
            made.m_aTextPatterns = {kButtonTextPattern, kButtonDescriptionPattern};
            made.m_aTooltips = {"Add a button", "Remove selected button", "Edit selected button",
                                "Move selected button up", "Move selected button down"};
            return made;
        }();
        return info;
    }

    // Both IDs derive from m_nID alone, so it must be set first and this called again whenever it
    // changes. Item 0 gets "IDS_CTRL_BUTTON_01" and "IDS_CTRL_STATICTEXT_LABEL_01".
    void FormTextIDs(CSerialObject& record) const override
    {
        CButtonTextInfo& info = Of(record);
        info.m_strButtonText = CElementScreenParts::FormatID(kButtonTextPattern, info.m_nID + 1);
        info.m_strStaticText = CElementScreenParts::FormatID(kButtonDescriptionPattern, info.m_nID + 1);
    }

    // State is read from the button only; the description is not looked up, though ItemToControl
    // needs it as well. On false the record is untouched.
    bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const override
    {
        auto* button = Button(screen, nNumber);
        if (!button)
            return false;
        CButtonTextInfo& info = Of(record);
        // The inverse of the lookup in Button: with the first button at 121, control 123 is item
        // 2.
        info.m_nID = button->GetID() - CVYXScreenButtons::kFirstButtonID;
        info.m_bEnabled = button->IsEnabled();
        info.m_bVisible = button->IsVisible();
        FormTextIDs(record);
        return true;
    }

    void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const override
    {
        const CButtonTextInfo& info = Of(record);
        auto* button = Button(screen, info.m_nID);
        auto* description = Description(screen, info.m_nID);
        // Checked before the first write, so a screen lacking one of the pair is not left half
        // changed.
        if (!button || !description)
            return;
        // The casts give both pointers one type, which the braced list needs for the loop to
        // deduce its element type.
        for (CVYXCtrlBase* control : {static_cast<CVYXCtrlBase*>(button), static_cast<CVYXCtrlBase*>(description)}) {
            control->SetEnabled(info.m_bEnabled);
            control->SetVisible(info.m_bVisible);
        }
    }

    // Returns null when the screen has no button of that number. Only the number and the text IDs
    // are set; the enabled and visible flags keep what the record's constructor gave them.
    std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const override
    {
        if (!Button(screen, nNumber))
            return nullptr;
        auto info = std::make_unique<CButtonTextInfo>();
        info->m_nID = nNumber;
        FormTextIDs(*info);
        return info;
    }

    std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const override
    {
        if (column == "Label")
            return Of(record).m_strButtonText;
        if (column == "Description")
            return Of(record).m_strStaticText;
        // Reached for the "ID" column, which has no text ID behind it.
        return {};
    }
    std::string VariableOf(const CSerialObject&) const override { return {}; }

private:
    static CVYXCtrlButton* Button(const CVYXScreenBase& screen, int32_t nNumber)
    {
        return CElementScreenParts::Find<CVYXCtrlButton>(screen, CVYXScreenButtons::kFirstButtonID + nNumber);
    }
    static CVYXCtrlStaticText* Description(const CVYXScreenBase& screen, int32_t nNumber)
    {
        return CElementScreenParts::Find<CVYXCtrlStaticText>(screen, CElementScreenParts::LabelID(nNumber));
    }
};

} // namespace

const CItemListKind& ButtonItemKind()
{
    // One shared instance is enough, as the kind holds no data.
    static const CButtonItemKind kind;
    return kind;
}
