/*
 * Offers stateless helpers for creating, finding, measuring and placing the fixed controls of
 * screens. Edges and measured sizes are held within one limit, so that layout code can add them up
 * in plain 32-bit arithmetic.
 */
#include "screens/screen_kind_parts.h"

#include "screens/text_measurer.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

// Far beyond any screen, far enough from the 32-bit limits for the layouts' sums.
constexpr int32_t kEdgeLimit = 1 << 24;

// The limit is 16777216, so up to 127 such values can be added without leaving 32 bits.
int32_t Edge(int32_t value)
{
    return std::clamp(value, -kEdgeLimit, kEdgeLimit);
}

} // namespace

std::string CScreenKindParts::Text(CVYXScreenBase& screen, std::string_view messageID)
{
    // The lookup comes first, so that variables inside the translated text are expanded.
    return screen.ExpandVariables(screen.GetLanguageSelector().GetText(messageID));
}

std::unique_ptr<CVYXCtrlStaticText> CScreenKindParts::MakeStaticText(int32_t nID,
                                                                     std::string_view text,
                                                                     bool bVisible,
                                                                     bool bMnemonic,
                                                                     int32_t nTabOrder)
{
    auto label = std::make_unique<CVYXCtrlStaticText>();
    label->SetID(nID);
    label->SetText(text);
    label->m_bIsHeading = false;
    label->SetMnemonic(bMnemonic);
    label->SetVisible(bVisible);
    label->SetEnabled(bVisible);
    label->SetTabOrder(nTabOrder);
    return label;
}

CVYXCtrlStaticText* CScreenKindParts::FindStaticText(const CVYXScreenBase& screen, int32_t nID)
{
    // Null also when the ID belongs to a control of another type, so callers must test the result.
    return dynamic_cast<CVYXCtrlStaticText*>(screen.FindControlByID(nID));
}

int32_t CScreenKindParts::TextHeight(const CQMFont& font, const CRect& rect, std::string_view text)
{
    // Only the upper side is bounded, which lets the -1 of a failed measurement through.
    return std::min(CTextMeasurer().GetTextHeight(font, rect, text, 0), kEdgeLimit);
}

CRect CScreenKindParts::TextRect(const CQMFont& font, const CRect& rect, std::string_view text)
{
    CRect measured = rect;
    CTextMeasurer().CalcTextRect(font, measured, text, 0);
    // These sums rely on rect's left and top being bounded already, as LayoutArea leaves them.
    return {measured.left, measured.top, std::min(measured.right, rect.left + kEdgeLimit),
            std::min(measured.bottom, rect.top + kEdgeLimit)};
}

void CScreenKindParts::ResetEditStyles(CVYXCtrlEditField& field)
{
    field.m_nTextAlign = kEditAlignLeft;
    field.m_bVertScroll = false;
    field.m_bHorizScroll = false;
    field.m_bRTLReadingOrder = false;
    field.m_nStyle = kEditSingleLine;
    field.m_nMode = kEditNormal;
    field.m_nMaskReturnMode = 1;
    field.m_bReadOnly = false;
}

CRect CScreenKindParts::LayoutArea(const CRect& controlArea)
{
    return {Edge(controlArea.left), Edge(controlArea.top), Edge(controlArea.right),
            Edge(controlArea.bottom)};
}

CRect CScreenKindParts::MovedTo(const CRect& rect, int32_t nTop)
{
    // {10, 20, 110, 50} moved to 100 becomes {10, 100, 110, 130}. The addition does not wrap, so
    // it needs bounded values.
    return {rect.left, nTop, rect.right, nTop + rect.Height()};
}
