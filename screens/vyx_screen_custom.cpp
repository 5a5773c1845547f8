/*
 * Keeps a screen whose controls are chosen freely, with a list of layout records beside the
 * controls themselves. A record holds a control's ID and rectangle, and the two are matched by ID,
 * not by pointer. Layout copies the rectangles from the records to the controls, and
 * UpdateLayoutRecord copies them back after a change. The order of the list also sets the tab
 * order, so the methods that move a control forward or back change that too. AddControl and
 * RemoveControl keep string ids, records and ID constants in step.
 */
#include "screens/vyx_screen_custom.h"

#include "screens/ctrl_id_constants.h"

#include "foundation/archive.h"
#include "foundation/native_path.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_radio_button.h"

#include <algorithm>
#include <new>

RV_IMPLEMENT_SERIAL(CVYXScreenCustom)

namespace {

constexpr const char* kListElement = "CustomCtrlList";
constexpr const char* kRecordElement = "CustomCtrlInfo";

// Every radio button of a Custom screen belongs to one group spanning the radio buttons' IDs.
constexpr int32_t kRadioGroupStartID = 604;
constexpr int32_t kRadioGroupEndID = 635;

} // namespace

CVYXScreenCustom::CVYXScreenCustom(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenCustom::Reset();
}

// Gives the loader a function that makes an empty screen of this type.
bool CVYXScreenCustom::RegisterKind()
{
    return CScreenLoader::RegisterKind(kScreenCustom,
                                       [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenCustom>(madeFor); });
}

void CVYXScreenCustom::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << uint32_t{1};
        ar.WriteObjectList(m_aCustomCtrlList);
        return;
    }
    uint32_t nVersion = 0;
    // The version has to be read to reach the list that follows it.
    ar >> nVersion;
    ar.ReadObjectList(m_aCustomCtrlList);
}

void CVYXScreenCustom::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_aCustomCtrlList.clear();
    m_nNextTabOrder = 0;
    m_nType = kScreenCustom;
    m_pParentWindow = nullptr;
    // Makes the next GetIDConstants load the constants again, into the same document object if
    // there is one.
    m_bIDConstantsRead = false;
}

// Loads on first use and then hands out the same document, which the screen owns, so AddControl
// and RemoveControl see each other's changes. The flag is set after the load, so a load that
// throws is tried again on the next call.
CXmlDocument& CVYXScreenCustom::GetIDConstants()
{
    if (!m_pIDConstants)
        m_pIDConstants = std::make_unique<CXmlDocument>();
    if (!m_bIDConstantsRead) {
        LoadCtrlIdConstants(GetDocument(), *m_pIDConstants);
        m_bIDConstantsRead = true;
    }
    return *m_pIDConstants;
}

void CVYXScreenCustom::DeleteContents()
{
    CVYXScreenNavigateBtnsBase::DeleteContents();
    m_aCustomCtrlList.clear();
}

void CVYXScreenCustom::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                              int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    // Numbering starts over at 1 whatever the base's layout left. A record without a control uses
    // no number: of three records with the middle control missing, the others get 1 and 2.
    m_nNextTabOrder = 1;
    for (const auto& record : m_aCustomCtrlList) {
        CVYXCtrlBase* control = FindControlByID(record->GetID());
        if (!control)
            continue;
        LayOutControl(*control, record->GetRect());
        ++m_nNextTabOrder;
    }
}

void CVYXScreenCustom::LayOutControl(CVYXCtrlBase& control, const CRect& rect)
{
    control.SetTabOrder(m_nNextTabOrder);
    control.UpdateLanguageText(*this);
    control.SetRect(rect, {});
    std::string id, defaultText;
    if (control.GetStringIDAndText(id, defaultText)) {
        std::string text = ExpandVariables(m_LanguageSelector.GetText(id));
        // Getting the id itself back means that no text was found for it. The default text is then
        // added under that id, so later layouts can find it.
        if (text == id) {
            AddStringID(id, defaultText);
            text = defaultText;
        }
        control.SetText(text);
    }
    // Set at each layout, so radio buttons that were added or loaded since the last one join the
    // group as well.
    if (auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(&control)) {
        radio->m_nStartID = kRadioGroupStartID;
        radio->m_nEndID = kRadioGroupEndID;
    }
}

// Walks the records, so a control without a record adds no text here.
void CVYXScreenCustom::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    for (const auto& record : m_aCustomCtrlList) {
        const CVYXCtrlBase* control = FindControlByID(record->GetID());
        std::string id, defaultText;
        if (control && control->GetStringIDAndText(id, defaultText))
            SetMessageText(messages, id, defaultText);
    }
}

bool CVYXScreenCustom::LoadKindXML(CXmlDocument& doc)
{
    m_aCustomCtrlList.clear();
    // A document without the list is valid and leaves the screen with no records.
    if (!doc.FindFirstChildElement(kListElement))
        return true;
    doc.IntoElement();
    while (doc.FindChildElement(kRecordElement)) {
        auto record = std::make_unique<CCustomCtrlInfo>();
        // The first record that fails ends the reading but keeps those before it. Leaving by break
        // still reaches OutOfElement, which must balance IntoElement for whatever is read next.
        if (!record->LoadXML(doc))
            break;
        m_aCustomCtrlList.push_back(std::move(record));
    }
    doc.OutOfElement();
    return true;
}

// Records are written in list order, which preserves the tab order; an empty list still gets its
// element.
bool CVYXScreenCustom::SaveKindXML(CXmlDocument& doc) const
{
    doc.AddElement(kListElement, nullptr, false, true);
    doc.IntoElement();
    for (const auto& record : m_aCustomCtrlList)
        record->SaveXML(doc);
    doc.OutOfElement();
    return true;
}

void CVYXScreenCustom::AddStringIDs()
{
    for (const auto& record : m_aCustomCtrlList) {
        const CVYXCtrlBase* control = FindControlByID(record->GetID());
        std::string id, defaultText;
        if (control && control->GetStringIDAndText(id, defaultText))
            AddStringID(id, defaultText);
    }
}

// Without this step the next Layout would put the control back at the rectangle in its record.
void CVYXScreenCustom::UpdateLayoutRecord(CVYXCtrlBase& control)
{
    if (CCustomCtrlInfo* record = FindLayoutRecord(control.GetID()))
        record->SetRect(control.GetRect());
}

// The base ID when it is free, else the next higher number that no control has.
int32_t CVYXScreenCustom::FirstFreeID(int32_t nBaseID) const
{
    // With 604 and 606 taken, a base of 604 gives 605: gaps are filled first.
    int32_t nID = nBaseID;
    while (FindControlByID(nID))
        ++nID;
    return nID;
}

// Takes ownership; null is ignored. Only a control with ID 0 is given a new ID, any other keeps
// its own.
void CVYXScreenCustom::AddControl(std::unique_ptr<CVYXCtrlBase> control)
{
    if (!control)
        return;
    if (control->GetID() == 0)
        control->SetID(FirstFreeID(control->GetBaseID()));
    // The reference stays usable after the pointer has been moved into m_aControls, where control
    // itself becomes null.
    CVYXCtrlBase& added = *control;
    try {
        added.AddStringIDs(this);
        const CRect rect = added.GetRect();
        m_aCustomCtrlList.push_back(
            std::make_unique<CCustomCtrlInfo>(added.GetID(), rect.left, rect.top, rect.right, rect.bottom));
        m_aControls.push_back(std::move(control));
        AddControlConstant(added, GetIDConstants());
    } catch (const std::bad_alloc&) {
        // Out of memory leaves the screen as it was: a paste takes back the controls before.
        RemoveControl(&added);
        // The control is in the list only if its push_back succeeded. It must go last, since
        // pop_back destroys the object that RemoveControl still reads.
        if (!m_aControls.empty() && m_aControls.back().get() == &added)
            m_aControls.pop_back();
        throw;
    }
}

// Does not take the control out of m_aControls or destroy it; that is left to the caller, as
// AddControl's cleanup shows. The control must still be alive, because its ID is needed for each
// step.
void CVYXScreenCustom::RemoveControl(CVYXCtrlBase* control)
{
    if (!control)
        return;
    control->RemoveStringIDs(this);
    auto found = FindRecord(control->GetID());
    if (found != m_aCustomCtrlList.end())
        m_aCustomCtrlList.erase(found);
    RemoveControlConstant(*control, GetIDConstants());
}

CCustomCtrlList::iterator CVYXScreenCustom::FindRecord(int32_t nID)
{
    return std::find_if(m_aCustomCtrlList.begin(), m_aCustomCtrlList.end(),
                        [nID](const auto& record) { return record->GetID() == nID; });
}

// The pointer stays good when the list is reordered, since only the owning pointers move, but not
// after the record is erased.
CCustomCtrlInfo* CVYXScreenCustom::FindLayoutRecord(int32_t nID) const
{
    for (const auto& record : m_aCustomCtrlList) {
        if (record->GetID() == nID)
            return record.get();
    }
    return nullptr;
}

// The tail of the list is the front: moving B in A B C D gives A C D B, and the others keep their
// order.
void CVYXScreenCustom::BringControlToFront(int32_t nID)
{
    auto found = FindRecord(nID);
    if (found != m_aCustomCtrlList.end())
        std::rotate(found, found + 1, m_aCustomCtrlList.end());
}

// The head of the list is the back: moving C in A B C D gives C A B D.
void CVYXScreenCustom::SendControlToBack(int32_t nID)
{
    auto found = FindRecord(nID);
    if (found != m_aCustomCtrlList.end())
        std::rotate(m_aCustomCtrlList.begin(), found, found + 1);
}

void CVYXScreenCustom::MoveControlForward(int32_t nID)
{
    auto found = FindRecord(nID);
    // Swaps with the next record; the last one has nowhere to go and stays.
    if (found != m_aCustomCtrlList.end() && found + 1 != m_aCustomCtrlList.end())
        std::iter_swap(found, found + 1);
}

// The search runs from the tail, so of two records with the ID the later one moves.
void CVYXScreenCustom::MoveControlBackward(int32_t nID)
{
    auto found = std::find_if(m_aCustomCtrlList.rbegin(), m_aCustomCtrlList.rend(),
                              [nID](const auto& record) { return record->GetID() == nID; });
    if (found == m_aCustomCtrlList.rend() || found + 1 == m_aCustomCtrlList.rend())
        return;
    // In a reverse search found + 1 is the record before it in the list, so moving C in A B C
    // gives A C B.
    std::iter_swap(found, found + 1);
}
