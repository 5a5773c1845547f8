/*
 * Builds a screen whose whole content comes from one table, kElements: Reset creates the controls
 * from it, AddDefaultTexts takes the texts from it, and Layout finds and stacks the controls in
 * its order. Layout works on a parallel array of Placed entries, so index i means the same element
 * in kElements, placed and gaps. It checks the controls, refreshes their texts, measures heights,
 * decides positions, and only then gives the controls their rectangles. Heights depend on the
 * texts and on visibility, so these steps can't be reordered.
 */
#include "screens/vyx_screen_progress_bars.h"

#include "foundation/archive.h"
#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/stack_layout_shrink.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>
#include <array>
#include <numeric>

RV_IMPLEMENT_SERIAL(CVYXScreenProgressBars)

namespace {

// The six elements below the top text, in stacking order, and the gap each keeps above it.
struct StackElement {
    int32_t nID;
    const char* pszMessageID;
    const char* pszDefaultText;
    bool bBar;
    int64_t nGap;
};

constexpr const char* kProgressBarsTopMessageID = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr size_t kElementCount = 6;
// The row order is both the stacking order and the tab order. The gaps add up to 60, so with
// nothing hidden the stack needs the seven heights plus 60.
constexpr StackElement kElements[kElementCount] = {
    {211, "IDS_CTRL_STATICTEXT_LABEL_01", "Progress One", false, 30},
    {212, "IDS_CTRL_STATICTEXT_LABEL_02", "Performing Actions...", false, 5},
    {900, "IDS_CTRL_PROGRESS_BAR_01", "", true, 5},
    {213, "IDS_CTRL_STATICTEXT_LABEL_03", "Progress Two", false, 10},
    {214, "IDS_CTRL_STATICTEXT_LABEL_04", "Performing Actions...", false, 5},
    {901, "IDS_CTRL_PROGRESS_BAR_02", "", true, 5},
};

// The text that stands for one line of text when a height is measured.
constexpr const char* kLineSample = "||";

// The working position of one control. Sums are kept in 64 bits, and an edge may lie outside the
// control area until the stacking has been settled.
struct Placed {
    CVYXCtrlBase* control = nullptr;
    int64_t nHeight = 0;
    int64_t nTop = 0;
    int64_t nBottom = 0;
};

// Measured heights: a hidden element takes none; an empty label one line; a bar one line and 4.
bool MeasureElements(CVYXScreenBase& screen, const CRect& area,
                     std::array<Placed, kElementCount>& placed)
{
    for (size_t i = 0; i < kElementCount; ++i) {
        Placed& element = placed[i];
        // A hidden element keeps the height 0 from its initialiser, so the array has to come in
        // freshly made.
        if (!element.control->IsVisible())
            continue;
        if (auto* bar = dynamic_cast<CVYXCtrlProgressBar*>(element.control)) {
            const int64_t h =
                CFixedScreenControls::TextHeight(bar->GetFont(&screen), area, kLineSample);
            element.nHeight = h + 4;
            // The test is on h, not on nHeight: a failed measurement of -1 would become 3 with the
            // 4 added and pass for a real height.
            if (h < 0)
                return false;
            continue;
        }
        // The cast needs no check because Layout has already returned if an element is missing or
        // of the wrong kind.
        auto* label = static_cast<CVYXCtrlStaticText*>(element.control);
        const std::string& text = label->GetText();
        element.nHeight = CFixedScreenControls::TextHeight(label->GetFont(&screen), area,
                                                           text.empty() ? kLineSample : text);
        if (element.nHeight < 0)
            return false;
    }
    return true;
}

} // namespace

bool CVYXScreenProgressBars::RegisterKind()
{
    return CScreenLoader::RegisterKind(
        kScreenProgressBars, [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenProgressBars>(madeFor); });
}

CVYXScreenProgressBars::CVYXScreenProgressBars(EScreenMadeFor madeFor) : CVYXProgressScreenBase(ResetByDerived{madeFor})
{
    // Qualified, because during construction the call can't reach an override in a derived class
    // anyway. It runs the progress base's Reset first.
    CVYXScreenProgressBars::Reset();
}

void CVYXScreenProgressBars::Serialize(CArchive& ar)
{
    CVYXProgressScreenBase::Serialize(ar);
    // The class stores no fields of its own, so the version is all that follows the base's form.
    ar.ExchangeVersion(1);
}

void CVYXScreenProgressBars::Reset()
{
    CVYXProgressScreenBase::Reset();
    m_nType = kScreenProgressBars;
    // Without default parts only the type code is set here, and no controls are added.
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDTopInstructions, kProgressBarsTopMessageID, 1, false));
    // The top text has tab order 1, so the six elements take 2 to 7 in table order.
    int32_t nTabOrder = 2;
    for (const StackElement& element : kElements) {
        if (!element.bBar) {
            m_aControls.push_back(CFixedScreenControls::MakeStaticText(
                *this, element.nID, element.pszMessageID, nTabOrder++, true));
            continue;
        }
        auto bar = std::make_unique<CVYXCtrlProgressBar>();
        bar->SetID(element.nID);
        bar->SetText(CFixedScreenControls::Text(*this, element.pszMessageID));
        bar->SetVisible(true);
        bar->SetEnabled(true);
        bar->m_nMin = 0;
        bar->m_nMax = 100;
        bar->SetTabOrder(nTabOrder++);
        // The move leaves bar null, so every setting has to be made before it.
        m_aControls.push_back(std::move(bar));
    }
}

void CVYXScreenProgressBars::AddDefaultTexts(CMessageList& messages)
{
    CVYXProgressScreenBase::AddDefaultTexts(messages);
    SetMessageText(messages, kProgressBarsTopMessageID,
                   "Please wait while setup actions are performed on your system.");
    for (const StackElement& element : kElements)
        SetMessageText(messages, element.pszMessageID, element.pszDefaultText);
}

// The stack is built downwards from the top of the control area. When it is too tall, the gaps
// shrink; when even that is not enough, it is built upwards from the bottom and what does not fit
// collapses at the top.
void CVYXScreenProgressBars::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                    int32_t nFurther)
{
    // Has to come first: the control area is read only after the base's layout has run.
    CVYXProgressScreenBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    auto* top = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDTopInstructions);
    std::array<Placed, kElementCount> placed;
    // All six controls are checked before any is changed. A missing control fails too, since
    // dynamic_cast turns null into null.
    for (size_t i = 0; i < kElementCount; ++i) {
        CVYXCtrlBase* control = FindControlByID(kElements[i].nID);
        const bool bRightKind = kElements[i].bBar
                                    ? dynamic_cast<CVYXCtrlProgressBar*>(control) != nullptr
                                    : dynamic_cast<CVYXCtrlStaticText*>(control) != nullptr;
        if (!bRightKind)
            return;
        placed[i].control = control;
    }
    if (!top)
        return;
    top->SetMnemonic(false);
    // Texts are refreshed before measuring, because the heights are taken from what the controls
    // hold.
    top->SetText(CFixedScreenControls::Text(*this, kProgressBarsTopMessageID));
    for (size_t i = 0; i < kElementCount; ++i)
        placed[i].control->SetText(CFixedScreenControls::Text(*this, kElements[i].pszMessageID));

    const CRect area = m_rcControlArea;
    const int64_t nAreaHeight = int64_t{area.bottom} - area.top;
    // Unlike the six elements, the top text is measured whether or not it is visible.
    Placed topText{top, CFixedScreenControls::TextHeight(top->GetFont(this), area, top->GetText())};
    if (topText.nHeight < 0 || !MeasureElements(*this, area, placed))
        return;
    std::array<int64_t, kElementCount> gaps;
    for (size_t i = 0; i < kElementCount; ++i)
        gaps[i] = kElements[i].nGap;

    // First stacking: a hidden element takes no gap, except that the gap above label 1 is
    // always kept.
    topText.nTop = area.top;
    topText.nBottom = topText.nTop + topText.nHeight;
    int64_t y = topText.nBottom;
    // With texts 20 high, bars 24 and the area starting at 0, label 1 lies at 50 to 70, label 2 at
    // 75 to 95, the first bar at 100 to 124, and the last bar ends at 208.
    for (size_t i = 0; i < kElementCount; ++i) {
        if (placed[i].control->IsVisible() || i == 0)
            y += gaps[i];
        placed[i].nTop = y;
        y += placed[i].nHeight;
        placed[i].nBottom = y;
    }
    if (y - area.top > nAreaHeight) {
        // Counts the gaps of hidden elements too, as the restacking below does, so the two agree.
        // It captures gaps by reference and therefore judges their current values.
        const auto fits = [&] {
            int64_t sum = std::accumulate(gaps.begin(), gaps.end(), topText.nHeight);
            for (const Placed& element : placed)
                sum += element.nHeight;
            return sum <= nAreaHeight;
        };
        if (CStackLayoutShrink::ShrinkGaps(gaps, fits)) {
            y = topText.nBottom;
            for (size_t i = 0; i < kElementCount; ++i) {
                placed[i].nTop = y + gaps[i];
                placed[i].nBottom = placed[i].nTop + placed[i].nHeight;
                y = placed[i].nBottom;
            }
        } else {
            // The lower elements win. With gaps of 0, an area from 0 to 100, texts 20 and bars 24
            // high, the last bar takes 76 to 100 and the first bar 12 to 36. Label 2 would start
            // at -8, so it is cut to 0 to 12, and label 1 and the top text get no height.
            int64_t bottom = area.bottom;
            bool bCollapsed = false;
            // The test comes before the decrement, so the unsigned index runs from 5 to 0 without
            // wrapping.
            for (size_t i = kElementCount; i-- > 0;) {
                Placed& element = placed[i];
                if (bCollapsed) {
                    element.nTop = element.nBottom = area.top;
                    continue;
                }
                element.nBottom = bottom;
                element.nTop = bottom - element.nHeight;
                // An element that lands exactly on the top edge keeps its full height, but it
                // leaves no room, so everything above it collapses as well.
                if (element.nTop <= area.top) {
                    element.nTop = area.top;
                    bCollapsed = true;
                }
                // Uses the gaps as the failed shrinking left them, not the table's values.
                bottom = element.nTop - gaps[i];
            }
            topText.nTop = area.top;
            topText.nBottom = bCollapsed ? area.top : placed[0].nTop - gaps[0];
        }
    }

    const auto place = [&](const Placed& element) {
        // Cuts an element that crosses the lower edge. One that starts exactly on the edge stays
        // visible without height; only one that starts beyond it is hidden.
        const int64_t bottom = std::min<int64_t>(element.nBottom, area.bottom);
        element.control->SetRect(CFixedScreenControls::Across(area, element.nTop, bottom), {});
        if (element.control->IsVisible() && element.nTop > area.bottom)
            element.control->SetVisible(false);
    };
    place(topText);
    for (const Placed& element : placed)
        place(element);
}
