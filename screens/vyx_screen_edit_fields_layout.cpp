// Layout of the Edit Fields screen: the elements in use on a grid of four columns between the
// instruction texts. A row begins with an element in the first column and ends when the columns
// are used up or the next field asks for a new row; the labels of a row share one bottom, 5 pixels
// above the row's edit fields.
#include "screens/vyx_screen_edit_fields.h"

#include "screens/element_screen_parts.h"
#include "screens/screen_host.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

namespace {

using Parts = CElementScreenParts;
constexpr int32_t kColumns = 4;
constexpr int32_t kBorder = CScreenKindParts::kBorder;

// The columns a field spans. Values outside 1 to 4 would leave the column counter standing or
// reach past the grid, so they count as the nearest span the grid has.
int32_t Span(const CVYXCtrlEditField& field)
{
    return std::clamp(field.m_nSizeColumns, int32_t{1}, kColumns);
}

} // namespace

void CVYXScreenEditFields::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                  int32_t nFurther)
{
    const int32_t nCount = m_Elements.GetCount();
    const auto texts = StartLayout(parent, bDesignMode, rcScreen, nFurther, {[this, nCount] {
        for (int32_t k = 0; k < nCount; ++k)
            GiveElementTexts(m_Elements.GetSlot(k));
    }, nullptr});
    if (!texts)
        return;
    CVYXCtrlStaticText* top = texts->top;
    CVYXCtrlStaticText* bottom = texts->bottom;

    const CRect ca = CScreenKindParts::LayoutArea(m_rcControlArea);
    CRect rcTop = {ca.left, ca.top, ca.right,
                   ca.top + CScreenKindParts::TextHeight(top->GetFont(this), ca, top->GetText())};
    const int32_t hBottom = CScreenKindParts::TextHeight(bottom->GetFont(this), ca, bottom->GetText());
    const int32_t nRows = GetRowsHeight(parent);
    if (rcTop.bottom > ca.bottom - nRows)
        rcTop.bottom = std::max(ca.bottom - nRows, ca.top);

    std::vector<Placement> placements;
    int32_t y = rcTop.bottom;
    int32_t c = 0;
    CRect rowEdit;
    for (int32_t k = 0; k < nCount; ++k) {
        const Element element = FindElement(m_Elements.GetSlot(k));
        if (!element.IsComplete())
            continue;
        if (c > kColumns)
            c = 0;
        placements.push_back(PlaceElement(element, c, y, rowEdit, ca));
        c += Span(*element.edit);
        if (StartsNewRow(k + 1) || c >= kColumns) {
            c = 0;
            y = rowEdit.bottom;
        }
    }

    top->SetRect(rcTop, {});
    const int32_t nVisible = ApplyPlacements(placements, ca);
    PlaceBottomText(*bottom, rcTop, hBottom, nVisible == nCount, ca);
    if (nVisible == 0)
        ShowFirstLabelAlone(*top, ca);
}

// Each control present takes its text and the next tab order; an edit field whose variable has a
// value shows the value.
void CVYXScreenEditFields::GiveElementTexts(int32_t nElement)
{
    const Element element = FindElement(nElement);
    const EditFieldIDs& ids = GetEntry(nElement);
    if (element.label) {
        element.label->SetText(CScreenKindParts::Text(*this, ids.strLabel));
        element.label->SetTabOrder(m_nNextTabOrder++);
    }
    if (element.edit) {
        element.edit->UpdateLanguageText(*this);
        const std::string& variable = element.edit->m_strVariable;
        const std::string value = ExpandVariables(variable);
        element.edit->SetText(value != variable ? value
                                                : CScreenKindParts::Text(*this, ids.strEdit));
        element.edit->SetTabOrder(m_nNextTabOrder++);
    }
    if (element.button) {
        element.button->SetText(CScreenKindParts::Text(*this, ids.strButton));
        element.button->SetTabOrder(m_nNextTabOrder++);
    }
}

int32_t CVYXScreenEditFields::GetRowsHeight(IScreenHost* parent)
{
    const int32_t nCount = m_Elements.GetCount();
    if (nCount == 0 || !parent || !parent->IsWindow())
        return 0;
    const CRect ca = CScreenKindParts::LayoutArea(m_rcControlArea);
    int32_t nTotal = 0;
    int32_t nRowHeight = 0;
    bool bRowOpen = false;
    int32_t c = 0;
    for (int32_t k = 0; k < nCount; ++k) {
        const Element element = FindElement(m_Elements.GetSlot(k));
        if (!element.label || !element.edit)
            continue;
        if (c > kColumns)
            c = 0;
        if (c == 0) {
            nRowHeight = CScreenKindParts::TextHeight(element.label->GetFont(this), ca,
                                                      element.label->GetText()) +
                         EditHeight(*element.edit, ca);
            bRowOpen = true;
        }
        c += Span(*element.edit);
        if (StartsNewRow(k + 1) || c >= kColumns || k == nCount - 1) {
            nTotal += nRowHeight + 10;
            bRowOpen = false;
            c = 0;
        }
    }
    // A row left open by elements at the end of the list that lack controls still counts.
    return bRowOpen ? nTotal + nRowHeight + 10 : nTotal;
}

int32_t CVYXScreenEditFields::EditHeight(CVYXCtrlEditField& field, const CRect& ca)
{
    return 8 + 2 * kBorder + CScreenKindParts::TextHeight(field.GetFont(this), ca, "|");
}

int32_t CVYXScreenEditFields::ColumnLeft(const CRect& ca, int32_t nColumn) const
{
    const int32_t w = (ca.right - ca.left - 15) / kColumns;
    return ca.left + nColumn * w + 5 * nColumn;
}

bool CVYXScreenEditFields::StartsNewRow(int32_t k) const
{
    if (k >= m_Elements.GetCount())
        return false;
    const Element element = FindElement(m_Elements.GetSlot(k));
    return element.edit && element.edit->m_bStartNewRow;
}

// The label above the field; in the first column the row's edit fields are placed below it,
// further along the row the label ends above the row's edit fields. The browse button sits in the
// field's right end and, when shown, narrows the field.
CVYXScreenEditFields::Placement CVYXScreenEditFields::PlaceElement(const Element& element,
                                                                   int32_t c, int32_t y,
                                                                   CRect& rowEdit, const CRect& ca)
{
    Placement placed{element, {}, {}, {}};
    CRect& rcLabel = placed.rcLabel;
    rcLabel.left = ColumnLeft(ca, c);
    rcLabel.right = c >= kColumns - 1 ? ca.right : std::min(ColumnLeft(ca, c + 1) - 5, ca.right);
    rcLabel.top = y + 5;
    rcLabel.bottom = rcLabel.top + CScreenKindParts::TextHeight(element.label->GetFont(this),
                                                                rcLabel, element.label->GetText());
    if (c == 0) {
        rowEdit.top = rcLabel.bottom + 5;
        rowEdit.bottom = rowEdit.top + EditHeight(*element.edit, ca);
    } else {
        rcLabel.bottom = rowEdit.top - 5;
    }
    const int32_t nEnd = c + Span(*element.edit);
    const int32_t right = nEnd < kColumns ? ColumnLeft(ca, nEnd) - 5 : ca.right;
    placed.rcEdit = {ColumnLeft(ca, c), rowEdit.top, right, rowEdit.bottom};
    rcLabel.right = right;

    const CRect caption = CScreenKindParts::TextRect(element.button->GetFont(this), ca,
                                                     element.button->GetText());
    int32_t width = std::max(caption.Width() + 20 + 2 * kBorder, caption.Height() + 2 * kBorder);
    width = std::min(width, placed.rcEdit.Width() / 2 - 5);
    placed.rcButton = {right - width, rowEdit.top - kBorder, right, rowEdit.bottom + kBorder};
    if (element.button->IsVisible())
        placed.rcEdit.right = placed.rcButton.left - 5;
    return placed;
}

// Gives the placed elements their rectangles and hides those whose field ends below the control
// area; returns how many of the elements in use are still counted visible.
int32_t CVYXScreenEditFields::ApplyPlacements(const std::vector<Placement>& placements,
                                              const CRect& ca)
{
    int32_t nVisible = m_Elements.GetCount();
    for (const Placement& placed : placements) {
        placed.element.label->SetRect(placed.rcLabel, {});
        placed.element.edit->SetRect(placed.rcEdit, {});
        placed.element.button->SetRect(placed.rcButton, {});
        if (placed.rcEdit.bottom <= ca.bottom)
            continue;
        placed.element.label->SetVisible(false);
        placed.element.edit->SetVisible(false);
        placed.element.button->SetVisible(false);
        --nVisible;
    }
    return nVisible;
}

void CVYXScreenEditFields::PlaceBottomText(CVYXCtrlStaticText& bottom, const CRect& rcTop,
                                           int32_t hBottom, bool bAllFit, const CRect& ca)
{
    const int32_t nCount = m_Elements.GetCount();
    int32_t top = ca.bottom - hBottom;
    if (nCount == 0) {
        if (top < rcTop.bottom)
            top = rcTop.bottom + 5;
        bottom.SetRect({ca.left, top, ca.right, ca.bottom}, {});
        return;
    }
    if (!bAllFit) {
        bottom.SetVisible(false);
        return;
    }
    if (const CVYXCtrlEditField* last = FindElement(m_Elements.GetSlot(nCount - 1)).edit) {
        if (top < last->GetRect().bottom)
            top = last->GetRect().bottom + 5;
    }
    bottom.SetRect({ca.left, top, ca.right, ca.bottom}, {});
}

// With no field shown, the top text takes its own height and the first element's label the rest
// of the control area.
void CVYXScreenEditFields::ShowFirstLabelAlone(CVYXCtrlStaticText& top, const CRect& ca)
{
    const int32_t hTop = CScreenKindParts::TextHeight(top.GetFont(this), ca, top.GetText());
    const CRect rcTop = {ca.left, ca.top, ca.right, ca.top + std::min(hTop, ca.Height())};
    top.SetRect(rcTop, {});
    CVYXCtrlStaticText* label = FindElement(m_Elements.GetSlot(0)).label;
    if (!label)
        return;
    label->SetRect({ca.left, rcTop.bottom + 5, ca.right, ca.bottom}, {});
    label->SetVisible(true);
}
