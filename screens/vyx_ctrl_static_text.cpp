#include "screens/vyx_ctrl_static_text.h"

#include "screens/mnemonic_match.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "platform/sys_color.h"
#include "screens/ctrl_kind_font.h"
#include "screens/screen_host.h"
#include "screens/style_data.h"
#include "screens/ctrl_window_factory.h"
#include "screens/control_factory.h"
#include "screens/vyx_screen_base.h"

RV_IMPLEMENT_SERIAL(CVYXCtrlStaticText)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class EStaticTextElement { kIsHeading };
constexpr std::string_view kStaticTextElements[] = {"IsHeading"};

constexpr int32_t kHeadingPoints = 14;
constexpr int32_t kBoldWeight = 700;

// How a label's mnemonic reaches the control of that type, or nullopt for a type that takes no
// focus from a label (static texts, group boxes and unknown types).
std::optional<LabelFocusKind> FocusKindFor(int32_t nType)
{
    switch (nType) {
    case kCtrlButton:
    case kCtrlComboBox:
    case kCtrlProgressBar:
    case kCtrlCheckBox:
    case kCtrlScrollingText:
    case kCtrlSelectPackages:
    case kCtrlRadioButton: return kLabelFocusWindow;
    case kCtrlEditField: return kLabelFocusSelectAll;
    case kCtrlListBox: return kLabelFocusList;
    default: return std::nullopt;
    }
}

} // namespace

bool CVYXCtrlStaticText::RegisterKind()
{
    return CControlFactory::Register(kCtrlStaticText, [] { return std::make_unique<CVYXCtrlStaticText>(); });
}

CVYXCtrlStaticText::CVYXCtrlStaticText() : CVYXCtrlBase(kCtrlStaticText) {}

void CVYXCtrlStaticText::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_bIsHeading);
}

std::span<const std::string_view> CVYXCtrlStaticText::KindFields() const
{
    return kStaticTextElements;
}

void CVYXCtrlStaticText::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<EStaticTextElement>(nField)) {
    case EStaticTextElement::kIsHeading: m_bIsHeading = XMLChildBool(doc); break;
    }
}

bool CVYXCtrlStaticText::SaveKindXML(CXmlDocument& doc) const
{
    XMLWriteBool(doc, "IsHeading", m_bIsHeading);
    return true;
}

bool CVYXCtrlStaticText::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                                CPoint)
{
    m_pScreen = screen;
    m_ptOrigin = origin;
    if (!screen)
        return false;
    m_font.reset();
    GetFont(screen);
    m_pParent = parent;
    return true;
}

void CVYXCtrlStaticText::DestroyWindow()
{
    m_font.reset();
    // The screen is no longer shown: its host may go, so the label stops repainting it.
    m_pParent = nullptr;
}

void CVYXCtrlStaticText::SetVisible(bool bVisible)
{
    CVYXCtrlBase::SetVisible(bVisible);
    InvalidateLabel();
}

void CVYXCtrlStaticText::SetEnabled(bool bEnabled)
{
    CVYXCtrlBase::SetEnabled(bEnabled);
    InvalidateLabel();
}

// The label is painted by its screen, so a change of state repaints its area of the parent. The
// area is the stored rectangle moved by the origin, where the screen draws it.
void CVYXCtrlStaticText::InvalidateLabel()
{
    if (m_pParent && m_pParent->IsWindow())
        m_pParent->CtrlWindows().InvalidateRect(GetOffsetRect({0, 0}));
}

void CVYXCtrlStaticText::SetText(std::string_view text)
{
    m_strText = text;
}

const CQMFont& CVYXCtrlStaticText::GetFont(const CVYXScreenBase* screen)
{
    if (m_font)
        return *m_font;
    const CStyleData* style = screen ? &screen->m_Style : nullptr;
    if (style && style->m_bCustomFonts) {
        m_font = style->m_aFonts[m_bIsHeading ? kStyleHeadingsFont : kStyleStaticTextFont];
        return *m_font;
    }
    m_font = DefaultGuiFontDescription();
    if (m_bIsHeading) {
        m_font->m_nWeight = kBoldWeight;
        m_font->m_nHeight = PointSizeToFontHeight(kHeadingPoints);
    }
    return *m_font;
}

bool CVYXCtrlStaticText::GetDrawing(CPoint offset, CStaticTextDrawing& drawing)
{
    if (!m_pScreen || !m_bVisible)
        return false;
    const CStyleData& style = m_pScreen->m_Style;
    drawing.strText = m_strText;
    drawing.rect = GetOffsetRect(offset);
    drawing.font = GetFont(m_pScreen);
    drawing.crText = style.m_bCustomColors ? style.m_aColors[kStyleBodyText]
                                           : GetSysColor(COLOR_WINDOWTEXT);
    drawing.bNoPrefix = !m_bMnemonic;
    return true;
}

bool CVYXCtrlStaticText::HandleMnemonic(char c)
{
    if (!m_pScreen || !m_bVisible || !m_bEnabled)
        return false;
    if (!MatchesMnemonic(m_strText, c))
        return false;
    return FocusNextControl();
}

// The first visible control after this label (found by its ID) decides; a control that has no
// window still counts as reached.
bool CVYXCtrlStaticText::FocusNextControl()
{
    bool bAfterLabel = false;
    for (const auto& control : m_pScreen->GetControls()) {
        if (!bAfterLabel) {
            bAfterLabel = control->GetID() == m_nID;
            continue;
        }
        if (!control->IsVisible())
            continue;
        std::optional<LabelFocusKind> kind = FocusKindFor(control->GetType());
        if (!kind)
            return false;
        if (m_pParent)
            m_pParent->CtrlWindows().FocusControl(*control, *kind);
        return true;
    }
    return false;
}
