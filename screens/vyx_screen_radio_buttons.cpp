/*
 * Keeps a fixed set of 32 radio buttons and a list, m_Elements, of those in use. An element number
 * leads to both its control ID and its message ID, and the other methods go through that mapping.
 * All buttons start hidden and disabled; RestoreElement brings one into use. A click records the
 * choice as a control ID in the session variable and in the default selection, from which the
 * layout checks the button again. The list and the four settings are what the archive and the XML
 * carry for this kind.
 */
#include "screens/vyx_screen_radio_buttons.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/ctrl_event_message.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_static_text.h"

RV_IMPLEMENT_SERIAL(CVYXScreenRadioButtons)

namespace {

using Parts = CElementScreenParts;

} // namespace

std::unique_ptr<CVYXScreenBase> CVYXScreenRadioButtons::CreateKind(EScreenMadeFor madeFor)
{
    return std::make_unique<CVYXScreenRadioButtons>(madeFor);
}

void CVYXScreenRadioButtons::InstallVariableReader()
{
    // A button on a screen of another kind gets an empty variable name.
    CVYXCtrlRadioButton::SetScreenVariableReader([](const CVYXScreenBase& screen) {
        const auto* radioScreen = dynamic_cast<const CVYXScreenRadioButtons*>(&screen);
        return radioScreen ? radioScreen->m_strVariable : std::string();
    });
}

CVYXScreenRadioButtons::CVYXScreenRadioButtons(EScreenMadeFor madeFor) : CVYXScreenElementListBase(kMaxRadioButtons, ResetByDerived{madeFor})
{
    CVYXScreenRadioButtons::Reset();
    // Reset leaves these four alone, so they are set here. These assignments override the header's
    // initialisers, so a new default has to be entered here as well.
    m_nCols = 4;
    m_nDistribute = 1;
    m_nDefaultSelection = kNoSelection;
    m_strVariable = "%RadioSelection%";
}

void CVYXScreenRadioButtons::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    // The list is stored here, after this class's version, because the call above goes straight to
    // the navigation base. The order of the fields is the stored format and must not change within
    // a version.
    m_Elements.Serialize(ar);
    ar.Exchange(m_nCols, m_nDistribute, m_nDefaultSelection, m_strVariable);
}

void CVYXScreenRadioButtons::Reset()
{
    ResetElementScreen(kTypeCode);
    if (WithDefaultParts())
        MakeControls();
}

const std::array<std::string, CVYXScreenRadioButtons::kMaxRadioButtons>&
CVYXScreenRadioButtons::TextIDs()
{
    // Made on first use and kept until the program ends, so references to the strings stay valid.
    // Element 0 gets the number 01, element 31 gets 32.
    static const std::array<std::string, kMaxRadioButtons> ids = [] {
        std::array<std::string, kMaxRadioButtons> made;
        for (int32_t n = 0; n < kMaxRadioButtons; ++n)
            made[static_cast<size_t>(n)] = Parts::FormatID("IDS_CTRL_RADIO_BUTTON_%.2d", n + 1);
        return made;
    }();
    return ids;
}

const std::string& CVYXScreenRadioButtons::GetTextID(int32_t nElement) const
{
    // The fallback keeps the index inside the array for numbers such as -1 or 32.
    const bool bElement = CScreenElementList::IsElement(nElement, kMaxRadioButtons);
    return TextIDs()[static_cast<size_t>(bElement ? nElement : 0)];
}

void CVYXScreenRadioButtons::MakeControls()
{
    // The 34 controls draw on one running counter, so their creation order is their tab order.
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kCtrlIDTopInstructions, CScreenKindParts::Text(*this, Parts::kTopTextID), true, false,
        m_nNextTabOrder++));
    for (int32_t n = 0; n < kMaxRadioButtons; ++n) {
        auto radio = std::make_unique<CVYXCtrlRadioButton>();
        radio->SetID(kFirstRadioID + n);
        radio->SetText(CScreenKindParts::Text(*this, GetTextID(n)));
        radio->SetVisible(false);
        radio->SetEnabled(false);
        radio->SetChecked(0);
        radio->m_bGroup = true;
        // Every button carries the same range, 604 to 635, whether or not its element is in use.
        radio->m_nStartID = kFirstRadioID;
        radio->m_nEndID = kLastRadioID;
        radio->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(radio));
    }
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kCtrlIDBottomInstructions, CScreenKindParts::Text(*this, Parts::kBottomTextID), true, false,
        m_nNextTabOrder++));
}

CVYXCtrlRadioButton* CVYXScreenRadioButtons::FindRadio(int32_t nElement) const
{
    if (!CScreenElementList::IsElement(nElement, kMaxRadioButtons))
        return nullptr;
    // Null also when the control is missing or of another kind, so callers have to test the
    // result.
    return dynamic_cast<CVYXCtrlRadioButton*>(FindControlByID(kFirstRadioID + nElement));
}

void CVYXScreenRadioButtons::RestoreElement(int32_t nElement)
{
    // Element 5, for example, is button 609 with the text of IDS_CTRL_RADIO_BUTTON_06.
    ShowAgain(FindRadio(nElement), GetTextID(nElement));
}

// The click reaches the screen after the button has checked itself; a click that left it
// unchecked or on a disabled button still moves the default selection.
void CVYXScreenRadioButtons::OnCtrlMessage(CCtrlEventMessage* message)
{
    if (message && message->m_nMsgID == kCtrlMsgClicked && message->m_nCtrlID >= kFirstRadioID &&
        message->m_nCtrlID <= kLastRadioID) {
        auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(FindControlByID(message->m_nCtrlID));
        if (radio && radio->IsEnabled() && radio->GetChecked() != 0)
            SetSessionVar(m_strVariable, std::to_string(message->m_nCtrlID));
        // A control ID, not an element number: after a click on the third button this is 606, and
        // the variable holds "606" if the button was checked and enabled.
        m_nDefaultSelection = message->m_nCtrlID;
    }
    CVYXScreenNavigateBtnsBase::OnCtrlMessage(message);
}

void CVYXScreenRadioButtons::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, Parts::kTopTextID, "Please select one of the following options:");
    SetMessageText(messages, Parts::kBottomTextID, "");
    // Counts from 1, unlike element numbers, so n goes into both formats unshifted and matches the
    // IDs of TextIDs.
    for (int32_t n = 1; n <= kMaxRadioButtons; ++n)
        SetMessageText(messages, Parts::FormatID("IDS_CTRL_RADIO_BUTTON_%.2d", n),
                       Parts::FormatID("Option %.2d", n));
}

bool CVYXScreenRadioButtons::LoadKindXML(CXmlDocument& doc)
{
    // The tag names have to match those in SaveKindXML. Cols is taken as read; the layout later
    // brings it into 1 to 4.
    m_Elements.LoadXML(doc, "NumRadioButtons", "Radio");
    XMLReadInt(doc, "Cols", m_nCols);
    XMLReadInt(doc, "Distribute", m_nDistribute);
    XMLReadInt(doc, "DefaultSelection", m_nDefaultSelection);
    XMLReadString(doc, "Variable", m_strVariable);
    return true;
}

bool CVYXScreenRadioButtons::SaveKindXML(CXmlDocument& doc) const
{
    m_Elements.SaveXML(doc, "NumRadioButtons", "Radio");
    XMLWriteInt(doc, "Cols", m_nCols);
    XMLWriteInt(doc, "Distribute", m_nDistribute);
    XMLWriteInt(doc, "DefaultSelection", m_nDefaultSelection);
    XMLWriteString(doc, "Variable", m_strVariable);
    return true;
}

void CVYXScreenRadioButtons::PruneStringIDs()
{
    // A pruned text isn't kept: if the element is used again, AddStringIDs supplies only the
    // default text.
    for (int32_t n = 0; n < kMaxRadioButtons; ++n) {
        if (!IsElementInUse(n))
            RemoveStringID(GetTextID(n));
    }
}

void CVYXScreenRadioButtons::AddStringIDs()
{
    Parts::IdRoom text;
    // Here n is an element number, hence n + 1: element 0 gets "Option 01", the same text as in
    // AddDefaultTexts.
    for (int32_t n = 0; n < kMaxRadioButtons; ++n)
        AddStringID(GetTextID(n), Parts::FormatID(text, "Option %.2d", n + 1));
}
