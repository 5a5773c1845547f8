/*
 * Implements the push button on top of the common control: a caption, a footer flag and an owned
 * window with its font. Create first lets the base store screen and origin, then drops any earlier
 * window, fills a description and has the parent's factory make the new window. The caption and
 * enabled state live in the control, so they can be set before a window exists and are given to it
 * on creation. DestroyWindow releases window and font together, and the destructor uses it too.
 */
#include "screens/vyx_ctrl_button.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_report.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/mnemonic_match.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

#include <memory>

RV_IMPLEMENT_SERIAL(CVYXCtrlButton)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class EButtonElement { kFTButton };
// The index of a name is the EButtonElement value that ReadKindField switches on.
constexpr std::string_view kButtonElements[] = {"FTButton"};

CButtonWindowColors ButtonColors(const CStyleData& style)
{
    const auto& c = style.m_aColors;
    // Filled by position, so the order must match the members of CButtonWindowColors.
    return {c[kStyle3DFace],   c[kStyleButtonText], c[kStyle3DHighlight],
            c[kStyle3DShadow], c[kStyle3DDarkShadow], c[kStyle3DLight]};
}

} // namespace

CVYXCtrlButton::CVYXCtrlButton() : CVYXCtrlBase(kCtrlButton)
{
    SetRect(CRect{}, CPoint{});
}

CVYXCtrlButton::~CVYXCtrlButton()
{
    // In a destructor this call resolves to this class's own version, so the window is hidden and
    // released while the members still exist.
    DestroyWindow();
}

bool CVYXCtrlButton::RegisterKind()
{
    return CControlFactory::Register(kCtrlButton,
                                     [] { return std::make_unique<CVYXCtrlButton>(); });
}

void CVYXCtrlButton::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_bFTButton);
}

std::span<const std::string_view> CVYXCtrlButton::KindFields() const
{
    return kButtonElements;
}

void CVYXCtrlButton::ReadKindField(CXmlDocument& doc, int nField)
{
    // nField counts from the kind's first name; the base has already subtracted its own fields.
    switch (static_cast<EButtonElement>(nField)) {
    case EButtonElement::kFTButton: m_bFTButton = XMLChildBool(doc); break;
    }
}

bool CVYXCtrlButton::SaveKindXML(CXmlDocument& doc) const
{
    return XMLWriteBool(doc, "FTButton", m_bFTButton);
}

bool CVYXCtrlButton::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                            CPoint offset)
{
    // Must come before GetOffsetRect below, which adds the origin stored here.
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen)
        return false;
    // Also drops the kept font, so the one fetched below is made from this screen's style.
    DestroyWindow();
    CButtonWindowSpec desc;
    desc.font = GetFont(screen);
    // A footer button's rectangle is already in the parent's coordinates.
    desc.rect = m_bFTButton ? m_rcRect : GetOffsetRect(offset);
    desc.strCaption = m_strText;
    desc.nCtrlID = m_nID;
    if (screen->m_Style.m_bCustomColors)
        desc.colors = ButtonColors(screen->m_Style);
    // Without a parent m_pWindow stays null after the DestroyWindow above, and the failure branch
    // is taken.
    if (parent)
        m_pWindow = parent->CtrlWindows().CreateButtonWindow(*this, desc);
    if (!m_pWindow) {
        // There is no window to hide here, but the font made for the description is released.
        DestroyWindow();
        return false;
    }
    if (m_nID == kCtrlIDNext)
        m_pWindow->SetDefaultStyle(true);
    // Hands the stored state to the new window; it can do so only now that GetWindow finds one.
    SetEnabled(m_bEnabled);
    return true;
}

void CVYXCtrlButton::DestroyWindow()
{
    // Hidden before release, and only if the window still exists behind the object.
    if (m_pWindow && m_pWindow->IsWindow())
        m_pWindow->Show(false);
    m_pWindow.reset();
    m_Font.reset();
}

ICtrlWindow* CVYXCtrlButton::GetWindow() const
{
    return GetButtonWindow();
}

IButtonWindow* CVYXCtrlButton::GetButtonWindow() const
{
    return LiveWindowOf(m_pWindow);
}

bool CVYXCtrlButton::HandleMnemonic(char character)
{
    return PostClickOnMnemonic(GetButtonWindow(), m_bVisible, m_bEnabled, character);
}

void CVYXCtrlButton::SetText(std::string_view text)
{
    // Kept for Create, which takes it as the caption; a live window is updated at once.
    m_strText = text;
    if (IButtonWindow* window = GetButtonWindow())
        window->SetWindowText(text);
}

const CQMFont& CVYXCtrlButton::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

bool CVYXCtrlButton::IsDefault() const
{
    IButtonWindow* window = GetButtonWindow();
    return window && window->IsDefault();
}

void CVYXCtrlButton::ReportClick()
{
    CCtrlEventReport(*this, kCtrlMsgClicked).Send();
}
