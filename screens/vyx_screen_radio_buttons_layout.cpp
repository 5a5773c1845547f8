// Layout of the Radio Buttons screen: the buttons in use in Cols equal columns between the
// instruction texts, filled row by row or column by column. Each button's width limit is its
// column's width, so its window keeps the label within the column.
#include "screens/vyx_screen_radio_buttons.h"

#include "screens/element_screen_parts.h"
#include "screens/screen_host.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

namespace {

using Parts = CElementScreenParts;
constexpr int32_t kMaxColumns = 4;
constexpr int32_t kMinLineHeight = 10;

} // namespace

void CVYXScreenRadioButtons::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                    int32_t nFurther)
{
    const auto texts = StartLayout(parent, bDesignMode, rcScreen, nFurther, {[this] {
        const int32_t nCount = m_Elements.GetCount();
        for (int32_t k = 0; k < nCount; ++k) {
            const int32_t nElement = m_Elements.GetSlot(k);
            CVYXCtrlRadioButton* radio = FindRadio(nElement);
            if (!radio)
                continue;
            radio->SetText(CScreenKindParts::Text(*this, GetTextID(nElement)));
            radio->SetTabOrder(m_nNextTabOrder++);
            radio->SetChecked(radio->GetID() == m_nDefaultSelection ? 1 : 0);
        }
    }, nullptr});
    if (!texts)
        return;
    CVYXCtrlStaticText* top = texts->top;
    CVYXCtrlStaticText* bottom = texts->bottom;

    // A column count below 1 has no column to place in; it is raised as a larger one is lowered.
    m_nCols = std::clamp(m_nCols, int32_t{1}, kMaxColumns);
    Grid grid;
    grid.ca = CScreenKindParts::LayoutArea(m_rcControlArea);
    const CRect& ca = grid.ca;
    grid.nColumnWidth = (ca.right - ca.left - 5 * m_nCols + 5) / m_nCols;
    CRect rcTop = {ca.left, ca.top, ca.right,
                   ca.top + CScreenKindParts::TextHeight(top->GetFont(this), ca, top->GetText())};
    const int32_t hBottom = CScreenKindParts::TextHeight(bottom->GetFont(this), ca, bottom->GetText());
    const int32_t nRows = GetRadioRowsHeight(parent);
    if (rcTop.bottom > ca.bottom - nRows - 10)
        rcTop.bottom = std::max(ca.bottom - nRows - 10, ca.top);
    grid.nLimit =
        ca.Height() - rcTop.Height() - hBottom - 10 > nRows ? ca.bottom - hBottom : ca.bottom;
    grid.nTop = rcTop.bottom + 10;

    const std::vector<Placement> placements =
        m_nDistribute == 1 ? PlaceRowByRow(grid) : PlaceColumnByColumn(grid);
    top->SetRect(rcTop, {});
    const bool bAllFit = ApplyPlacements(placements, ca);
    PlaceBottomText(*bottom, rcTop, hBottom, bAllFit, placements, ca);
}

int32_t CVYXScreenRadioButtons::GetRadioRowsHeight(IScreenHost* parent)
{
    const int32_t nCount = m_Elements.GetCount();
    if (nCount == 0 || m_nCols <= 0 || !parent || !parent->IsWindow())
        return 0;
    CVYXCtrlRadioButton* first = FindRadio(m_Elements.GetSlot(0));
    if (!first)
        return 0;
    const int32_t nRows = (nCount + m_nCols - 1) / m_nCols;
    return nRows * (LineHeight(*first, CScreenKindParts::LayoutArea(m_rcControlArea)) + 7);
}

int32_t CVYXScreenRadioButtons::LineHeight(CVYXCtrlRadioButton& radio, const CRect& ca)
{
    return std::max(CScreenKindParts::TextHeight(radio.GetFont(this), ca, "||"), kMinLineHeight);
}

CRect CVYXScreenRadioButtons::CellRect(const Grid& grid, int32_t c, int32_t y, int32_t h) const
{
    const int32_t left = grid.ca.left + c * (grid.nColumnWidth + 5);
    const int32_t right = c < m_nCols - 1 ? left + grid.nColumnWidth : grid.ca.right;
    return {left, y + 5, right, y + 5 + h + 2};
}

// Each row fills the columns from the left; rows stop once one would start at the limit.
std::vector<CVYXScreenRadioButtons::Placement> CVYXScreenRadioButtons::PlaceRowByRow(
    const Grid& grid)
{
    std::vector<Placement> placements;
    int32_t y = grid.nTop;
    int32_t c = 0;
    for (int32_t k = 0; k < m_Elements.GetCount(); ++k) {
        CVYXCtrlRadioButton* radio = FindRadio(m_Elements.GetSlot(k));
        if (!radio)
            continue;
        if (y >= grid.nLimit)
            break;
        const CRect rect = CellRect(grid, c, y, LineHeight(*radio, grid.ca));
        placements.push_back({radio, rect});
        if (++c == m_nCols) {
            c = 0;
            y = rect.bottom;
        }
    }
    return placements;
}

// Each column fills downwards until the next button would pass the limit; placing stops when the
// columns are used up.
std::vector<CVYXScreenRadioButtons::Placement> CVYXScreenRadioButtons::PlaceColumnByColumn(
    const Grid& grid)
{
    std::vector<Placement> placements;
    const int32_t nCount = m_Elements.GetCount();
    int32_t y = grid.nTop;
    int32_t c = 0;
    for (int32_t k = 0; k < nCount; ++k) {
        CVYXCtrlRadioButton* radio = FindRadio(m_Elements.GetSlot(k));
        if (!radio)
            continue;
        if (c >= m_nCols)
            break;
        const int32_t h = LineHeight(*radio, grid.ca);
        const CRect rect = CellRect(grid, c, y, h);
        placements.push_back({radio, rect});
        y = rect.bottom;
        if (y >= grid.nLimit || (k != nCount - 1 && y + 5 + h + 2 > grid.nLimit)) {
            y = grid.nTop;
            ++c;
        }
    }
    return placements;
}

// Gives the placed buttons their rectangles and width limits and hides those that end below the
// control area, and those in use that placing did not reach; false when any was hidden.
bool CVYXScreenRadioButtons::ApplyPlacements(const std::vector<Placement>& placements,
                                             const CRect& ca)
{
    bool bAllFit = true;
    for (const Placement& placed : placements) {
        placed.radio->SetRect(placed.rect, {});
        placed.radio->SetWidthLimit(true, placed.rect.Width());
        if (placed.rect.bottom > ca.bottom) {
            placed.radio->SetVisible(false);
            bAllFit = false;
        }
    }
    for (int32_t k = 0; k < m_Elements.GetCount(); ++k) {
        CVYXCtrlRadioButton* radio = FindRadio(m_Elements.GetSlot(k));
        const bool bPlaced =
            std::any_of(placements.begin(), placements.end(),
                        [radio](const Placement& placed) { return placed.radio == radio; });
        if (radio && !bPlaced) {
            radio->SetVisible(false);
            bAllFit = false;
        }
    }
    return bAllFit;
}

void CVYXScreenRadioButtons::PlaceBottomText(CVYXCtrlStaticText& bottom, const CRect& rcTop,
                                             int32_t hBottom, bool bAllFit,
                                             const std::vector<Placement>& placements,
                                             const CRect& ca)
{
    int32_t top = ca.bottom - hBottom;
    if (m_Elements.GetCount() == 0) {
        if (top < rcTop.bottom)
            top = rcTop.bottom + 5;
        bottom.SetRect({ca.left, top, ca.right, ca.bottom}, {});
        return;
    }
    if (!bAllFit) {
        bottom.SetVisible(false);
        return;
    }
    int32_t nLowest = ca.top;
    for (const Placement& placed : placements)
        nLowest = std::max(nLowest, placed.rect.bottom);
    top = std::max(top, nLowest + 5);
    bottom.SetRect({ca.left, top, ca.right, ca.bottom}, {});
}
