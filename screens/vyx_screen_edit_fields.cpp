/*
 * Builds and maintains a wizard page that asks for up to 32 values. Reset makes the controls of
 * all 32 elements up front, with the edit fields and buttons hidden; an element list separately
 * records which numbers are in use, and only that list is added here to the stored forms. Bringing
 * an element into use therefore means finding its existing controls by ID and restoring them, not
 * creating new ones. Control IDs count from element 0, while message ids and variable names count
 * from 01, and both come from one shared table.
 */
#include "screens/vyx_screen_edit_fields.h"

#include "foundation/archive.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_static_text.h"

RV_IMPLEMENT_SERIAL(CVYXScreenEditFields)

namespace {

using Parts = CElementScreenParts;

} // namespace

std::unique_ptr<CVYXScreenBase> CVYXScreenEditFields::CreateKind(EScreenMadeFor madeFor)
{
    return std::make_unique<CVYXScreenEditFields>(madeFor);
}

CVYXScreenEditFields::CVYXScreenEditFields(EScreenMadeFor madeFor) : CVYXScreenElementListBase(kMaxEditFields, ResetByDerived{madeFor})
{
    // The base constructor is given the ResetByDerived tag, and the reset runs here, once this
    // class's part of the object exists. Naming the class makes plain that no further override is
    // reached from a constructor.
    CVYXScreenEditFields::Reset();
}

void CVYXScreenEditFields::Serialize(CArchive& ar)
{
    // Goes straight to the navigation base's form, then adds the version and the list. The order
    // is the stored format, so reading and writing must both keep it.
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    m_Elements.Serialize(ar);
}

void CVYXScreenEditFields::Reset()
{
    ResetElementScreen(kTypeCode);
    // Without default parts no controls are made here, which is one reason the lookups below must
    // cope with missing ones.
    if (WithDefaultParts())
        MakeControls();
}

const std::array<CVYXScreenEditFields::EditFieldIDs, CVYXScreenEditFields::kMaxEditFields>&
CVYXScreenEditFields::Entries()
{
    // Built once, on the first call, and shared by all screens of the kind. Element 0 gets
    // IDS_CTRL_EDIT_01 and element 31 gets IDS_CTRL_EDIT_32.
    static const std::array<EditFieldIDs, kMaxEditFields> entries = [] {
        std::array<EditFieldIDs, kMaxEditFields> made;
        for (int32_t n = 0; n < kMaxEditFields; ++n) {
            EditFieldIDs& ids = made[static_cast<size_t>(n)];
            ids.strLabel = Parts::FormatID("IDS_CTRL_STATICTEXT_LABEL_%.2d", n + 1);
            ids.strEdit = Parts::FormatID("IDS_CTRL_EDIT_%.2d", n + 1);
            ids.strButton = Parts::FormatID("IDS_CTRL_BUTTON_%.2d", n + 1);
            // The doubled percent signs yield single ones, so element 0 is bound to %EditVar01%.
            ids.strVariable = Parts::FormatID("%%EditVar%.2d%%", n + 1);
            ids.strMask = Parts::FormatID("IDS_CTRL_EDIT_MASK_%.2d", n + 1);
            ids.strPlaceholder = Parts::FormatID("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d", n + 1);
        }
        return made;
    }();
    return entries;
}

const CVYXScreenEditFields::EditFieldIDs& CVYXScreenEditFields::GetEntry(int32_t nElement) const
{
    const bool bElement = CScreenElementList::IsElement(nElement, kMaxEditFields);
    // A number out of range falls back to entry 0, so the array is never indexed outside its
    // bounds.
    return Entries()[static_cast<size_t>(bElement ? nElement : 0)];
}

void CVYXScreenEditFields::MakeControls()
{
    // Creation order sets the tab order: top text, then label, field and button of each element,
    // then the bottom text. That makes 1 + 3 * 32 + 1 = 98 controls; element 2, for example, gets
    // the IDs 213, 823 and 123.
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kCtrlIDTopInstructions, CScreenKindParts::Text(*this, Parts::kTopTextID), true, false,
        m_nNextTabOrder++));
    for (int32_t n = 0; n < kMaxEditFields; ++n) {
        const EditFieldIDs& ids = Entries()[static_cast<size_t>(n)];
        m_aControls.push_back(CScreenKindParts::MakeStaticText(
            kFirstLabelID + n, CScreenKindParts::Text(*this, ids.strLabel), false, true,
            m_nNextTabOrder++));

        auto edit = std::make_unique<CVYXCtrlEditField>();
        // The ID must be set before ResetEditField, whose language update finds the mask and
        // placeholder texts through it.
        edit->SetID(kFirstEditID + n);
        ResetEditField(*edit, ids);
        edit->SetVisible(false);
        edit->SetEnabled(false);
        edit->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(edit));

        auto button = std::make_unique<CVYXCtrlButton>();
        button->SetID(kFirstButtonID + n);
        button->SetText(CScreenKindParts::Text(*this, ids.strButton));
        button->SetVisible(false);
        button->SetEnabled(true);
        button->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(button));
    }
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kCtrlIDBottomInstructions, CScreenKindParts::Text(*this, Parts::kBottomTextID), true, false,
        m_nNextTabOrder++));
}

// The edit field of element n has the ID 821 + n, so its own mask and placeholder ids are those
// of entry n: its language update gives it both texts.
void CVYXScreenEditFields::ResetEditField(CVYXCtrlEditField& field, const EditFieldIDs& ids)
{
    CScreenKindParts::ResetEditStyles(field);
    field.UpdateLanguageText(*this);
    field.SetText(CScreenKindParts::Text(*this, ids.strEdit));
    field.m_strVariable = ids.strVariable;
    // Starting a new row and spanning all four columns gives each field a row of its own by
    // default.
    field.m_bStartNewRow = true;
    field.m_nSizeColumns = 4;
}

CVYXScreenEditFields::Element CVYXScreenEditFields::FindElement(int32_t nElement) const
{
    if (!CScreenElementList::IsElement(nElement, kMaxEditFields))
        return {};
    // The casts yield null both for a missing control and for one of another type, so callers test
    // each pointer. The screen's control list keeps ownership.
    return {CScreenKindParts::FindStaticText(*this, kFirstLabelID + nElement),
            dynamic_cast<CVYXCtrlEditField*>(FindControlByID(kFirstEditID + nElement)),
            dynamic_cast<CVYXCtrlButton*>(FindControlByID(kFirstButtonID + nElement))};
}

void CVYXScreenEditFields::RestoreElement(int32_t nElement)
{
    const Element element = FindElement(nElement);
    const EditFieldIDs& ids = GetEntry(nElement);
    if (element.label)
        element.label->m_bIsHeading = false;
    ShowAgain(element.label, ids.strLabel);
    if (element.edit) {
        // Puts the default variable, span and row start back too, so settings changed on this
        // field earlier are lost.
        ResetEditField(*element.edit, ids);
        element.edit->SetVisible(true);
        element.edit->SetEnabled(true);
    }
    if (element.button) {
        element.button->SetText(CScreenKindParts::Text(*this, ids.strButton));
        // The browse button stays hidden even for an element in use; it has to be shown
        // separately.
        element.button->SetVisible(false);
        element.button->SetEnabled(true);
    }
}

void CVYXScreenEditFields::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, Parts::kTopTextID, "Please provide the following information: ");
    SetMessageText(messages, Parts::kBottomTextID, "");
    // Counts from 1 because these ids are formatted directly, not through the table. The default
    // texts must agree with those in AddStringIDs.
    for (int32_t n = 1; n <= kMaxEditFields; ++n) {
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_STATICTEXT_LABEL_%.2d", n),
                       Parts::FormatID("Prompt %.2d:", n));
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_EDIT_%.2d", n), "");
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_BUTTON_%.2d", n), "...");
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_EDIT_MASK_%.2d", n), "");
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d", n), "");
    }
}

bool CVYXScreenEditFields::LoadKindXML(CXmlDocument& doc)
{
    // Both element names must match the ones SaveKindXML writes, or saved lists will not be found
    // again.
    m_Elements.LoadXML(doc, "NumEditFields", "Edit");
    return true;
}

bool CVYXScreenEditFields::SaveKindXML(CXmlDocument& doc) const
{
    m_Elements.SaveXML(doc, "NumEditFields", "Edit");
    return true;
}

void CVYXScreenEditFields::PruneStringIDs()
{
    for (int32_t n = 0; n < kMaxEditFields; ++n) {
        if (IsElementInUse(n))
            continue;
        const EditFieldIDs& ids = Entries()[static_cast<size_t>(n)];
        // The variable name is left out because it is not a message id. A pruned text is gone for
        // good: AddStringIDs later brings back the default wording, not an edited one.
        for (const std::string* id :
             {&ids.strLabel, &ids.strEdit, &ids.strButton, &ids.strMask, &ids.strPlaceholder})
            RemoveStringID(*id);
    }
}

void CVYXScreenEditFields::AddStringIDs()
{
    Parts::IdRoom text;
    for (int32_t n = 0; n < kMaxEditFields; ++n) {
        const EditFieldIDs& ids = Entries()[static_cast<size_t>(n)];
        // Element 0 gets "Prompt 01:", the same numbering as its message id.
        AddStringID(ids.strLabel, Parts::FormatID(text, "Prompt %.2d:", n + 1));
        AddStringID(ids.strEdit, "");
        AddStringID(ids.strButton, "...");
        AddStringID(ids.strMask, "");
        AddStringID(ids.strPlaceholder, "");
    }
}
