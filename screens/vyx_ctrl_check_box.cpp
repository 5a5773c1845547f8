/*
 * Keeps one check state in two places: the stored m_nChecked and, while a window lives, the window
 * itself. Create builds the window from the stored fields and pushes the state into it; GetChecked
 * and DestroyWindow pull it back, and ReportClick stores what a click produced. The archive and
 * XML methods carry the state and the variable name. Window access goes through GetCheckBoxWindow,
 * so the text and state methods also work when there is no window.
 */
#include "screens/vyx_ctrl_check_box.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_report.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/mnemonic_match.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>
#include <memory>

RV_IMPLEMENT_SERIAL(CVYXCtrlCheckBox)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class ECheckBoxElement { kChecked, kVariable };
// ReadKindField casts a position in this array to ECheckBoxElement, so both lists must change
// together: "Variable" at index 1 is kVariable.
constexpr std::string_view kCheckBoxElements[] = {"Checked", "Variable"};

CCheckBoxWindowColors CheckBoxColors(const CStyleData& style)
{
    const auto& c = style.m_aColors;
    // Filled by position, so this order has to follow the member order of CCheckBoxWindowColors.
    return {c[kStyleControlText], c[kStyleControlBg],    c[kStyleBodyText],
            c[kStyle3DDarkShadow], c[kStyle3DHighlight], c[kStyle3DLight],
            c[kStyle3DShadow],     c[kStyleDisabledText]};
}

} // namespace

CVYXCtrlCheckBox::CVYXCtrlCheckBox() : CVYXCtrlBase(kCtrlCheckBox) {}

CVYXCtrlCheckBox::~CVYXCtrlCheckBox()
{
    // Runs while m_pWindow and m_Font still exist; inside a destructor the call resolves to this
    // class's version.
    DestroyWindow();
}

bool CVYXCtrlCheckBox::RegisterKind()
{
    return CControlFactory::Register(kCtrlCheckBox,
                                     [] { return std::make_unique<CVYXCtrlCheckBox>(); });
}

void CVYXCtrlCheckBox::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_nChecked, m_strVariable);
}

std::span<const std::string_view> CVYXCtrlCheckBox::KindFields() const
{
    return kCheckBoxElements;
}

void CVYXCtrlCheckBox::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<ECheckBoxElement>(nField)) {
    case ECheckBoxElement::kChecked: m_nChecked = XMLChildInt(doc); break;
    case ECheckBoxElement::kVariable: doc.GetChildText(m_strVariable); break;
    }
}

bool CVYXCtrlCheckBox::SaveKindXML(CXmlDocument& doc) const
{
    // The names are spelled out again here and must equal those in kCheckBoxElements, or saved
    // values would not be recognised on reading.
    return CXmlChildRun().Int("Checked", m_nChecked).Text("Variable", m_strVariable).WriteTo(doc);
}

bool CVYXCtrlCheckBox::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                              CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen)
        return false;
    m_pParent = parent;
    // Has to come before the spec is filled: it saves the old window's state into m_nChecked,
    // which SetCheck below hands to the new window, and it drops m_Font, which GetFont then
    // supplies again.
    DestroyWindow();
    CCheckBoxWindowSpec desc;
    desc.font = GetFont(screen);
    if (screen->m_Style.m_bCustomColors)
        desc.colors = CheckBoxColors(screen->m_Style);
    desc.strLabel = m_strText;
    desc.rect = GetOffsetRect(offset);
    desc.nCtrlID = m_nID;
    desc.rcArea = screen->GetControlArea();
    desc.bWidthLimited = m_bWidthLimited;
    desc.nWidthLimit = m_nWidthLimit;
    if (parent)
        m_pWindow = parent->CtrlWindows().CreateCheckBoxWindow(*this, desc);
    // Also reached with a null parent, since m_pWindow was reset above; DestroyWindow then only
    // releases the font.
    if (!m_pWindow) {
        DestroyWindow();
        return false;
    }
    SetEnabled(m_bEnabled);
    m_pWindow->SetCheck(m_nChecked);
    return true;
}

void CVYXCtrlCheckBox::DestroyWindow()
{
    if (m_pWindow && m_pWindow->IsWindow()) {
        // What the user checked in the preview outlives the window.
        m_nChecked = m_pWindow->GetCheck();
        m_pWindow->Show(false);
    }
    m_pWindow.reset();
    m_Font.reset();
}

ICtrlWindow* CVYXCtrlCheckBox::GetWindow() const
{
    return GetCheckBoxWindow();
}

ICheckBoxWindow* CVYXCtrlCheckBox::GetCheckBoxWindow() const
{
    return LiveWindowOf(m_pWindow);
}

bool CVYXCtrlCheckBox::HandleMnemonic(char character)
{
    return PostClickOnMnemonic(GetCheckBoxWindow(), m_bVisible, m_bEnabled, character);
}

void CVYXCtrlCheckBox::SetText(std::string_view text)
{
    m_strText = text;
    if (ICheckBoxWindow* window = GetCheckBoxWindow())
        window->SetLabel(text);
}

void CVYXCtrlCheckBox::AddStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::AddStringIDs(screen);
    // A name that is already set stays. Otherwise index 7 gives "check07" and index 123 gives
    // "check123", as the precision is only a minimum.
    if (!m_strVariable.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof name, "check%.2d", static_cast<int>(GetIndex()));
    m_strVariable = name;
}

const CQMFont& CVYXCtrlCheckBox::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

int32_t CVYXCtrlCheckBox::GetChecked()
{
    if (ICheckBoxWindow* window = GetCheckBoxWindow())
        m_nChecked = window->GetCheck();
    return m_nChecked;
}

void CVYXCtrlCheckBox::SetChecked(int32_t nChecked)
{
    if (nChecked == m_nChecked)
        return;
    m_nChecked = nChecked;
    if (ICheckBoxWindow* window = GetCheckBoxWindow())
        window->SetCheck(nChecked);
}

void CVYXCtrlCheckBox::SetWidthLimit(bool bLimited, int32_t nLimit)
{
    // A live window is not told here; Create copies both values into the spec of the next one.
    m_bWidthLimited = bLimited;
    m_nWidthLimit = nLimit;
}

void CVYXCtrlCheckBox::ReportClick(int32_t nChecked)
{
    // Stored before the message goes out, so the control already holds the new state while it is
    // handled. The full number is kept, but the message carries a yes or no: 2 is stored as 2 and
    // sent as true.
    m_nChecked = nChecked;
    CCtrlEventReport(*this, kCtrlMsgClicked).Bool("Checked", nChecked != 0).Send();
}
