/*
 * Gives a progress page its footer Cancel button and the events that suit its mode. Reset makes
 * the button, Layout finds it again by its id to caption and place it, and OnCtrlMessage
 * recognises its messages by that same id. The mode flag picks the event set in AddDefaultEvents,
 * so it must hold its new value before that call.
 */
#include "screens/vyx_progress_screen_base.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/ctrl_event_message.h"
#include "screens/footer_buttons.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_button.h"

RV_IMPLEMENT_SERIAL(CVYXProgressScreenBase)

namespace {

constexpr const char* kCancelMessageID = "IDS_CTRL_BUTTON_CANCEL";
constexpr int32_t kCancelTabOrder = -10;

} // namespace

CVYXProgressScreenBase::CVYXProgressScreenBase() : CVYXScreenBase(ResetByDerived{})
{
    CVYXProgressScreenBase::Reset();
}

// Runs no Reset of its own, so a derived constructor that uses the tag has to call Reset itself to
// get the Cancel button.
CVYXProgressScreenBase::CVYXProgressScreenBase(ResetByDerived tag) : CVYXScreenBase(tag) {}

void CVYXProgressScreenBase::Serialize(CArchive& ar)
{
    // The mode is stored ahead of the base's data; changing the order of these calls changes the
    // binary format.
    ar.ExchangeVersion(1);
    ar.Exchange(m_bIsWhileInstallingMode);
    CVYXScreenBase::Serialize(ar);
}

void CVYXProgressScreenBase::Reset()
{
    CVYXScreenBase::Reset();
    m_bIsWhileInstallingMode = false;
    if (WithDefaultParts())
        m_aControls.push_back(
            CFooterButtons::Make(*this, kCtrlIDCancel, kCancelMessageID, kCancelTabOrder));
}

void CVYXProgressScreenBase::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                    int32_t nFurther)
{
    CVYXScreenBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    // The cast gives null both when no control has the id and when that control is not a button,
    // so a page without Cancel ends here.
    auto* cancel = dynamic_cast<CVYXCtrlButton*>(FindControlByID(kCtrlIDCancel));
    if (!cancel)
        return;
    // The caption goes in before the width is taken, because Measure is given the button itself.
    cancel->SetText(CFooterButtons::Caption(*this, kCancelMessageID));
    const int w = CFooterButtons::ClampWidth(m_rcFooter, CFooterButtons::Measure(*this, *cancel));
    cancel->SetRect(
        CFooterButtons::Place(m_rcFooter, m_rcFooter.right - CFooterButtons::kFooterMargin, w),
        {});
}

void CVYXProgressScreenBase::OnCtrlMessage(CCtrlEventMessage* message)
{
    if (message && message->m_nCtrlID == kCtrlIDCancel) {
        message->m_bHandled = true;
        // Only a click runs the event, and the host is closed only if RunEvent returns true.
        if (message->m_nMsgID == kCtrlMsgClicked && CFooterButtons::RunEvent(*this, "On Cancel"))
            CFooterButtons::CloseParent(*this);
    }
    CVYXScreenBase::OnCtrlMessage(message);
}

void CVYXProgressScreenBase::AddDefaultEvents()
{
    std::vector<std::string> names;
    auto add = [&](const char* name, const char* args) {
        AddEvent(name, args, "");
        names.emplace_back(name);
    };
    add("On Preload", "");
    if (m_bIsWhileInstallingMode) {
        add("On Progress",
            "number e_Stage, string e_CurrentItemText, number e_CurrentItemPct, number e_StagePct");
    } else {
        add("On Start", "");
        add("On Finish", "");
    }
    add("On Cancel", "");
    // The list holds just the current mode's names, so switching to installing drops "On Start"
    // and "On Finish" and keeps "On Progress".
    KeepEvents(names);
}

void CVYXProgressScreenBase::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenBase::AddDefaultTexts(messages);
    SetMessageText(messages, kCancelMessageID, "Cancel");
}

bool CVYXProgressScreenBase::LoadXML(CXmlDocument& doc, bool bWithLanguages)
{
    const bool bResult = CVYXScreenBase::LoadXML(doc, bWithLanguages);
    // Runs even when the base reader fails, so the events match the mode flag in either case.
    AddDefaultEvents();
    return bResult;
}

bool CVYXProgressScreenBase::LoadKindXML(CXmlDocument& doc)
{
    int nMode = m_bIsWhileInstallingMode ? 1 : 0;
    // An absent element keeps the current mode; a value such as 2 counts as true and is saved
    // again as 1.
    if (XMLReadInt(doc, "IsWhileInstallingMode", nMode))
        m_bIsWhileInstallingMode = nMode != 0;
    return true;
}

bool CVYXProgressScreenBase::SaveKindXML(CXmlDocument& doc) const
{
    XMLWriteInt(doc, "IsWhileInstallingMode", m_bIsWhileInstallingMode ? 1 : 0);
    return true;
}

void CVYXProgressScreenBase::SetWhileInstallingMode(bool bWhileInstalling)
{
    // An unchanged mode returns before AddDefaultEvents, which would delete events outside the
    // default set.
    if (bWhileInstalling == m_bIsWhileInstallingMode)
        return;
    m_bIsWhileInstallingMode = bWhileInstalling;
    AddDefaultEvents();
}
