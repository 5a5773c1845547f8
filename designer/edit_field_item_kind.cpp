// The Edit Fields page's items: CEditElement records over the edit field 821 + n, its label (the
// static text 211 + n) and its button (121 + n).
#include "designer/item_kind_adapter.h"

#include "designer/edit_element.h"
#include "foundation/xml_document.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_edit_fields.h"

namespace {

// All five patterns take the zero-based entry number plus one, so entry 0 uses IDS_CTRL_EDIT_01.
// "%02d" and "%.2d" print the same for these positive numbers: 5 gives 05 and 12 gives 12.
constexpr const char* kEditLabelPattern = "IDS_CTRL_STATICTEXT_LABEL_%02d";
constexpr const char* kEditDefaultPattern = "IDS_CTRL_EDIT_%02d";
constexpr const char* kEditButtonPattern = "IDS_CTRL_BUTTON_%02d";
constexpr const char* kEditMaskPattern = "IDS_CTRL_EDIT_MASK_%.2d";
constexpr const char* kEditPlaceholderPattern = "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d";

// Translates between a CEditElement and the three controls that make up one field on the screen.
// ItemFromControl and StartAdd build records from the controls, and ItemToControl writes a record
// back. All three go through Find and do nothing unless the edit field, label and button all
// exist.
class CEditFieldItemKind final : public CItemKindAdapter<CVYXScreenEditFields, CEditElement> {
public:
    const SItemListKindInfo& Info() const override
    {
        // Built by the lambda on the first call and kept until the program ends, so the returned
        // reference stays valid and later calls cost no rebuilding.
        static const SItemListKindInfo info = [] {
            SItemListKindInfo made;
            made.m_nScreenType = kScreenEditFields;
            made.m_pszPageClass = "CScreenPropsEditFields";
            made.m_nLimit = CVYXScreenEditFields::kMaxEditFields;
            made.m_pszProfileSection = "EditFieldsList";
            // "Label" is also compared literally in TextIDOfColumn; renaming it here alone would
            // leave that column without a message id.
            made.m_aColumns = {"ID", "Label", "Session Variable"};
            made.m_aColumnWidths = {163, 164, 163};
            made.m_pszIDCell = "CTRL_EDIT_%.2d";
            made.m_pszGroupCaption = "Edit &Fields";
            made.m_pszHelpTopic = "EDIT_FIELD_SCREEN_PROPERTIES";
            made.m_pszClipboardRoot = "VYX7_CB_EDIT_FIELDS";
            made.m_pszItemElement = "EditField";
            // The mask and placeholder travel too, so a renumbered field never takes another's.
            made.m_aTextPatterns = {kEditLabelPattern, kEditButtonPattern, kEditDefaultPattern, kEditMaskPattern,
                                    kEditPlaceholderPattern};
            made.m_aTooltips = {"Add an edit field", "Remove selected edit field(s)", "Edit selected edit field",
                                "Move selected edit field up", "Move selected edit field down"};
            return made;
        }();
        return info;
    }

    // Derives the ids from m_nID, which must be set first; entry 2 gets the label id
    // IDS_CTRL_STATICTEXT_LABEL_03. Mask and placeholder are left alone here, since after the
    // entry's dialog they may hold texts instead of ids, and rebuilding them would lose those
    // texts.
    void FormTextIDs(CSerialObject& record) const override
    {
        CEditElement& info = Of(record);
        info.m_strLabelText = CElementScreenParts::FormatID(kEditLabelPattern, info.m_nID + 1);
        info.m_strDefaultText = CElementScreenParts::FormatID(kEditDefaultPattern, info.m_nID + 1);
        info.m_strButtonText = CElementScreenParts::FormatID(kEditButtonPattern, info.m_nID + 1);
    }

    bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const override
    {
        const Parts parts = Find(screen, nNumber);
        // The check precedes every write, so false means the record is unchanged.
        if (!parts.IsComplete())
            return false;
        CEditElement& info = Of(record);
        // The control id less the first edit id gives back the zero-based number: the control at
        // kFirstEditID + 4 becomes entry 4. FormTextIDs below depends on this value.
        info.m_nID = parts.edit->GetID() - CVYXScreenEditFields::kFirstEditID;
        info.m_bEnabled = parts.edit->IsEnabled();
        info.m_bVisible = parts.edit->IsVisible();
        Take(parts, info);
        FormTextIDs(record);
        // A record read from the screen starts with ids in these two members, which FormTextIDs
        // does not fill.
        info.m_strMask = CElementScreenParts::FormatID(kEditMaskPattern, info.m_nID + 1);
        info.m_strPlaceholder = CElementScreenParts::FormatID(kEditPlaceholderPattern, info.m_nID + 1);
        return true;
    }

    // A hidden field hides its button too, whatever its Show button says.
    void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const override
    {
        const CEditElement& info = Of(record);
        // The record's own number selects the controls, so a moved entry must be renumbered before
        // it is written. With any part missing nothing is changed, which avoids a half-updated
        // field.
        const Parts parts = Find(screen, info.m_nID);
        if (!parts.IsComplete())
            return;
        parts.edit->SetEnabled(info.m_bEnabled);
        parts.label->SetEnabled(info.m_bEnabled);
        parts.button->SetEnabled(info.m_bEnabled);
        parts.edit->SetVisible(info.m_bVisible);
        parts.label->SetVisible(info.m_bVisible);
        parts.button->SetVisible(info.m_bVisible && info.m_bShowButton);
        // Of the record's strings only the variable goes to the control; the message ids are not
        // written here.
        parts.edit->m_strVariable = info.m_strVariable;
        parts.edit->m_nMode = info.m_nInputStyle;
        parts.edit->m_nTextAlign = info.m_nAlignment;
        parts.edit->m_bStartNewRow = info.m_bStartNewRow;
        parts.edit->m_nSizeColumns = info.m_nColumns;
    }

    // Prepares a record for a new entry without altering the screen; ItemToControl has to write it
    // afterwards. Returns null if any of the three controls is missing, and otherwise the caller
    // owns the record.
    std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const override
    {
        const Parts parts = Find(screen, nNumber);
        if (!parts.IsComplete())
            return nullptr;
        auto info = std::make_unique<CEditElement>();
        info->m_nID = nNumber;
        // A new entry starts enabled and visible whatever state its control is in, while Take
        // copies the remaining settings, including the button's visibility, from the controls as
        // they stand.
        info->m_bEnabled = true;
        info->m_bVisible = true;
        Take(parts, *info);
        FormTextIDs(*info);
        info->m_strMask = CElementScreenParts::FormatID(kEditMaskPattern, nNumber + 1);
        info->m_strPlaceholder = CElementScreenParts::FormatID(kEditPlaceholderPattern, nNumber + 1);
        return info;
    }

    std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const override
    {
        // Only the label column shows a text from the message tables; the other columns get an
        // empty id.
        return column == "Label" ? Of(record).m_strLabelText : std::string();
    }
    std::string VariableOf(const CSerialObject& record) const override { return Of(record).m_strVariable; }

private:
    // The pointers only refer to the screen's controls and own nothing. Each is null when its
    // control was not found.
    struct Parts {
        CVYXCtrlEditField* edit = nullptr;
        CVYXCtrlStaticText* label = nullptr;
        CVYXCtrlButton* button = nullptr;
        bool IsComplete() const { return edit && label && button; }
    };

    static Parts Find(const CVYXScreenBase& screen, int32_t nNumber)
    {
        using P = CElementScreenParts;
        // The same offset is added to three base ids, which keeps a field, its label and its
        // button together. The initializers follow the member order of Parts.
        return {P::Find<CVYXCtrlEditField>(screen, CVYXScreenEditFields::kFirstEditID + nNumber),
                P::Find<CVYXCtrlStaticText>(screen, CVYXScreenEditFields::kFirstLabelID + nNumber),
                P::Find<CVYXCtrlButton>(screen, CVYXScreenEditFields::kFirstButtonID + nNumber)};
    }
    // The field's own settings and whether its button shows.
    static void Take(const Parts& parts, CEditElement& info)
    {
        // Shared by ItemFromControl and StartAdd, so a setting added here reaches both;
        // ItemToControl needs the matching write. The parts must be complete, as the pointers are
        // used unchecked.
        info.m_bShowButton = parts.button->IsVisible();
        info.m_strVariable = parts.edit->m_strVariable;
        info.m_nInputStyle = parts.edit->m_nMode;
        info.m_nAlignment = parts.edit->m_nTextAlign;
        info.m_bStartNewRow = parts.edit->m_bStartNewRow;
        info.m_nColumns = parts.edit->m_nSizeColumns;
    }
};

} // namespace

const CItemListKind& EditFieldItemKind()
{
    // One shared instance, created on first use; callers receive a reference and must not delete
    // it.
    static const CEditFieldItemKind kind;
    return kind;
}
