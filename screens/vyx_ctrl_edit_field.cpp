/*
 * Turns stored edit-field settings into a masked-edit window and passes text and state to it while
 * it lives. Create derives the style bits, the mask and the prompt character from the fields, so
 * changes to those fields reach the screen with the next Create. UpdateLanguageText supplies mask
 * and placeholder from language strings, whose ids AddStringIDs registers and RemoveStringIDs
 * withdraws. DestroyWindow takes nothing back from the window, so the next one starts from the
 * stored text.
 */
#include "screens/vyx_ctrl_edit_field.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_report.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/language_selector.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>
#include <memory>

RV_IMPLEMENT_SERIAL(CVYXCtrlEditField)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class EEditFieldElement {
    kTextAlign,
    kVertScroll,
    kHorizScroll,
    kRTLReadingOrder,
    kStyle,
    kMode,
    kMaskReturnMode,
    kReadOnly,
    kStartNewRow,
    kSizeColumns,
    kVariable
};
// Positions match EEditFieldElement, from "TextAlign" at 0 to "Variable" at 10; ReadKindField
// depends on that match.
constexpr std::string_view kEditFieldElements[] = {
    "TextAlign",      "VertScroll", "HorizScroll", "RTLReadingOrder", "Style",   "Mode",
    "MaskReturnMode", "ReadOnly",   "StartNewRow", "SizeColumns",     "Variable"};

// The pattern must contain exactly one int conversion. Text beyond 63 characters would be cut off;
// the longest pattern used here has 32 characters before its number, so it fits.
std::string FormatID(const char* pattern, int32_t nIndex)
{
    char id[64];
    std::snprintf(id, sizeof id, pattern, static_cast<int>(nIndex));
    return id;
}

} // namespace

CVYXCtrlEditField::CVYXCtrlEditField() : CVYXCtrlBase(kCtrlEditField) {}

CVYXCtrlEditField::~CVYXCtrlEditField()
{
    DestroyWindow();
}

bool CVYXCtrlEditField::RegisterKind()
{
    return CControlFactory::Register(kCtrlEditField,
                                     [] { return std::make_unique<CVYXCtrlEditField>(); });
}

void CVYXCtrlEditField::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    // Reading and writing share this order, so it is the format itself. Mask and placeholder are
    // left out because they come from the language strings.
    ar.Exchange(m_nTextAlign, m_bVertScroll, m_bHorizScroll, m_bRTLReadingOrder, m_nStyle, m_nMode,
                m_nMaskReturnMode, m_bReadOnly, m_bStartNewRow, m_nSizeColumns, m_strVariable);
}

std::span<const std::string_view> CVYXCtrlEditField::KindFields() const
{
    return kEditFieldElements;
}

void CVYXCtrlEditField::ReadKindField(CXmlDocument& doc, int nField)
{
    // There is no default case: a number outside the enum changes nothing, and an element absent
    // from the XML leaves its member as it was.
    switch (static_cast<EEditFieldElement>(nField)) {
    case EEditFieldElement::kTextAlign: m_nTextAlign = XMLChildInt(doc); break;
    case EEditFieldElement::kVertScroll: m_bVertScroll = XMLChildBool(doc); break;
    case EEditFieldElement::kHorizScroll: m_bHorizScroll = XMLChildBool(doc); break;
    case EEditFieldElement::kRTLReadingOrder: m_bRTLReadingOrder = XMLChildBool(doc); break;
    case EEditFieldElement::kStyle: m_nStyle = XMLChildInt(doc); break;
    case EEditFieldElement::kMode: m_nMode = XMLChildInt(doc); break;
    case EEditFieldElement::kMaskReturnMode: m_nMaskReturnMode = XMLChildInt(doc); break;
    case EEditFieldElement::kReadOnly: m_bReadOnly = XMLChildBool(doc); break;
    case EEditFieldElement::kStartNewRow: m_bStartNewRow = XMLChildBool(doc); break;
    case EEditFieldElement::kSizeColumns: m_nSizeColumns = XMLChildInt(doc); break;
    case EEditFieldElement::kVariable: doc.GetChildText(m_strVariable); break;
    }
}

bool CVYXCtrlEditField::SaveKindXML(CXmlDocument& doc) const
{
    // These names must stay equal to kEditFieldElements, which is what the reading side offers
    // through KindFields.
    return CXmlChildRun()
        .Int("TextAlign", m_nTextAlign)
        .Bool("VertScroll", m_bVertScroll)
        .Bool("HorizScroll", m_bHorizScroll)
        .Bool("RTLReadingOrder", m_bRTLReadingOrder)
        .Int("Style", m_nStyle)
        .Int("Mode", m_nMode)
        .Int("MaskReturnMode", m_nMaskReturnMode)
        .Bool("ReadOnly", m_bReadOnly)
        .Bool("StartNewRow", m_bStartNewRow)
        .Int("SizeColumns", m_nSizeColumns)
        .Text("Variable", m_strVariable)
        .WriteTo(doc);
}

uint32_t CVYXCtrlEditField::GetWindowStyle() const
{
    uint32_t style = WS_CHILD | WS_TABSTOP;
    // The two scroll settings count only for a multi-line field and password mode only for a
    // single-line one; in the other case they are ignored, not rejected.
    if (m_nStyle == kEditMultiLine) {
        style |= ES_MULTILINE;
        if (m_bVertScroll)
            style |= WS_VSCROLL | ES_AUTOVSCROLL;
        if (m_bHorizScroll)
            style |= WS_HSCROLL;
    } else {
        // Lets a single line scroll sideways while typing, so the text can be longer than the
        // field is wide.
        style |= ES_AUTOHSCROLL;
        if (m_nMode == kEditPassword)
            style |= ES_PASSWORD;
    }
    // Left alignment needs no bit, since ES_LEFT is 0; any unknown alignment value therefore also
    // ends up left.
    if (m_nTextAlign == kEditAlignCenter)
        style |= ES_CENTER;
    else if (m_nTextAlign == kEditAlignRight)
        style |= ES_RIGHT;
    // Create does not call SetEnabled, so the disabled state has to be part of the style the
    // window is born with.
    if (!m_bEnabled)
        style |= WS_DISABLED | ES_READONLY;
    return style;
}

uint32_t CVYXCtrlEditField::GetWindowExStyle() const
{
    return WS_EX_CLIENTEDGE | (m_bRTLReadingOrder ? WS_EX_RTLREADING : 0u);
}

char CVYXCtrlEditField::GetPromptChar() const
{
    // Just the first char counts: a placeholder of "_x" prompts with '_'. The test for empty text
    // gives a space, the same text AddStringIDs registers by default.
    return m_strPlaceholder.empty() ? ' ' : m_strPlaceholder[0];
}

bool CVYXCtrlEditField::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                               CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    // Leaves before DestroyWindow, so a call without a screen or parent does not release the
    // present window here.
    if (!screen || !parent)
        return false;
    // Must precede GetFont below, because it resets m_Font and would otherwise discard the font
    // just handed to the spec.
    DestroyWindow();
    CMaskedEditWindowSpec desc;
    desc.rect = GetOffsetRect(offset);
    desc.nCtrlID = m_nID;
    desc.dwStyle = GetWindowStyle();
    desc.dwExStyle = GetWindowExStyle();
    desc.bMasked = m_nMode == kEditMasked;
    // Outside masked mode the spec keeps its own defaults, even when a mask text is stored.
    if (desc.bMasked) {
        desc.chPrompt = GetPromptChar();
        desc.strMask = m_strMask;
    }
    desc.strText = m_strText;
    desc.font = GetFont(screen);
    const CStyleData& style = screen->m_Style;
    if (style.m_bCustomColors)
        desc.colors = CMaskedEditWindowColors{style.m_aColors[kStyleControlBg],
                                              style.m_aColors[kStyleControlText]};
    if (parent)
        m_pWindow = parent->CtrlWindows().CreateMaskedEditWindow(*this, desc);
    if (!m_pWindow) {
        // The window is already null here; the call is made to release the font obtained for the
        // spec.
        DestroyWindow();
        return false;
    }
    return true;
}

void CVYXCtrlEditField::DestroyWindow()
{
    if (m_pWindow && m_pWindow->IsWindow())
        m_pWindow->Show(false);
    m_pWindow.reset();
    m_Font.reset();
}

ICtrlWindow* CVYXCtrlEditField::GetWindow() const
{
    return GetEditWindow();
}

IMaskedEditWindow* CVYXCtrlEditField::GetEditWindow() const
{
    return LiveWindowOf(m_pWindow);
}

void CVYXCtrlEditField::SetEnabled(bool bEnabled)
{
    CVYXCtrlBase::SetEnabled(bEnabled);
    // A disabled field is read-only as well, matching the WS_DISABLED and ES_READONLY pair that
    // GetWindowStyle sets at creation.
    if (IMaskedEditWindow* window = GetEditWindow())
        window->SetReadOnly(!bEnabled);
}

void CVYXCtrlEditField::SetText(std::string_view text)
{
    m_strText = text;
    if (IMaskedEditWindow* window = GetEditWindow())
        window->SetWindowText(text);
}

std::string CVYXCtrlEditField::GetText() const
{
    IMaskedEditWindow* window = GetEditWindow();
    // Live text is returned without being stored, so m_strText still holds the earlier text once
    // the window is gone.
    return window ? window->GetWindowText() : m_strText;
}

void CVYXCtrlEditField::SetSel(int32_t nStart, int32_t nEnd, bool bNoScroll)
{
    // The window's flag has the opposite sense: bNoScroll false is passed on as true.
    if (IMaskedEditWindow* window = GetEditWindow())
        window->SetSel(nStart, nEnd, !bNoScroll);
}

void CVYXCtrlEditField::UpdateLanguageText(const CVYXScreenBase& screen)
{
    CVYXCtrlBase::UpdateLanguageText(screen);
    const CLanguageSelector& selector = screen.GetLanguageSelector();
    // Both texts are only stored here; a live window keeps its mask until Create builds another.
    m_strMask = screen.ExpandVariables(selector.GetText(GetMaskMessageID()));
    m_strPlaceholder = screen.ExpandVariables(selector.GetText(GetPlaceholderMessageID()));
}

void CVYXCtrlEditField::AddStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::AddStringIDs(screen);
    if (!screen)
        return;
    // By default the mask is empty and the placeholder is one space.
    screen->AddStringID(GetMaskMessageID(), "");
    screen->AddStringID(GetPlaceholderMessageID(), " ");
}

void CVYXCtrlEditField::RemoveStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::RemoveStringIDs(screen);
    if (!screen)
        return;
    // The ids are rebuilt from the current element number, so removal must happen before that
    // number changes, or it would name another element's strings.
    screen->RemoveStringID(GetMaskMessageID());
    screen->RemoveStringID(GetPlaceholderMessageID());
}

std::string CVYXCtrlEditField::GetMaskMessageID() const
{
    // Element 3 gives "IDS_CTRL_EDIT_MASK_03"; the placeholder id differs only in its longer
    // prefix.
    return FormatID("IDS_CTRL_EDIT_MASK_%.2d", GetIndex());
}

std::string CVYXCtrlEditField::GetPlaceholderMessageID() const
{
    return FormatID("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d", GetIndex());
}

const CQMFont& CVYXCtrlEditField::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

void CVYXCtrlEditField::ReportTextChange(std::string_view text)
{
    // The new text is sent but not stored in m_strText; while the window lives, GetText reads it
    // from there.
    CCtrlEventReport(*this, kCtrlMsgTextChanged).Text("Text", text).Send();
}
