/*
 * Builds and lays out a screen of check boxes set in columns between a top and a bottom
 * instruction text. Reset makes a full, fixed set of controls with the boxes hidden and disabled;
 * m_Elements then holds the numbers of the boxes in use, in list order, and the other methods work
 * from that list. Layout lets StartLayout prepare the texts, then makes the columns, measures the
 * boxes, places them row by row or column by column, and applies the rectangles. The placing works
 * on temporary Box records, so controls are moved or hidden only once it is done.
 */
#include "screens/vyx_screen_check_boxes.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_kind_parts.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXScreenCheckBoxes)

namespace {

using Parts = CElementScreenParts;
using Kind = CScreenKindParts;

constexpr const char* kCaptionIDPattern = "IDS_CTRL_CHECK_BOX_%.2d";
constexpr const char* kCaptionTextPattern = "Option %.2d";
// The two-digit pattern is filled with the element number plus one, so element 0 gets the variable
// "check01".
constexpr const char* kCheckBoxVariablePattern = "check%.2d";
constexpr const char* kCheckBoxTopText = "Please select from the following options: ";
constexpr const char* kBottomText = "Note: You may select as many options as you want.\r\n";
// A line of a check box is measured with the tallest characters of its font.
constexpr const char* kCheckBoxLineSample = "||";
constexpr int32_t kCheckBoxMinLineHeight = 10;

int32_t CheckBoxID(int32_t element)
{
    return CVYXScreenCheckBoxes::kFirstCheckBoxID + element;
}

// Slot values come from archives and XML as well as from the designer, so they are checked here
// before they index m_aEntries or become a control id.
bool IsCheckBoxElement(int32_t element)
{
    return CScreenElementList::IsElement(element, CVYXScreenCheckBoxes::kMaxCheckBoxes);
}

} // namespace

// Reset leaves Cols and Distribute as they are, so the constructor has to set them itself; a later
// Reset keeps the values the screen has by then.
CVYXScreenCheckBoxes::CVYXScreenCheckBoxes(EScreenMadeFor madeFor) : CVYXScreenElementListBase(kMaxCheckBoxes, ResetByDerived{madeFor})
{
    CVYXScreenCheckBoxes::Reset();
    m_nCols = kDefaultCols;
    m_nDistribute = kRowByRow;
}

// The order of these calls is the stored form, the same for reading and writing; moving or adding
// a field makes archives already written unreadable unless the version is handled too.
void CVYXScreenCheckBoxes::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    m_Elements.Serialize(ar);
    ar.Exchange(m_nCols, m_nDistribute);
}

void CVYXScreenCheckBoxes::Reset()
{
    ResetElementScreen(kScreenCheckBoxes);
    // Must come before CreateControls, which looks up each box's text by the caption id stored in
    // its entry.
    InitCheckBoxIDs();
    if (WithDefaultParts())
        CreateControls();
}

void CVYXScreenCheckBoxes::CreateControls()
{
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDTopInstructions, Parts::kTopTextID,
                                                  m_nNextTabOrder++));
    // A box is made for every possible element, not just those in use, because adding an element
    // shows an existing control again. Tab order follows creation: top text, boxes, bottom text.
    for (int32_t n = 0; n < kMaxCheckBoxes; ++n) {
        auto box = std::make_unique<CVYXCtrlCheckBox>();
        box->SetID(CheckBoxID(n));
        box->SetText(Kind::Text(*this, m_aEntries[static_cast<size_t>(n)].m_strLocCaption));
        box->SetVisible(false);
        box->SetEnabled(false);
        box->SetChecked(0);
        box->m_strVariable = Parts::FormatID(kCheckBoxVariablePattern, n + 1);
        box->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(box));
    }
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDBottomInstructions,
                                                  Parts::kBottomTextID, m_nNextTabOrder++));
}

// Entries hold message ids, not texts. The ids must match those AddStringIDs and AddDefaultTexts
// write to the tables, so all three use one pattern with numbers from 1: element 0 has
// "IDS_CTRL_CHECK_BOX_01".
void CVYXScreenCheckBoxes::InitCheckBoxIDs()
{
    for (int32_t n = 0; n < kMaxCheckBoxes; ++n)
        m_aEntries[static_cast<size_t>(n)].m_strLocCaption =
            Parts::FormatID(kCaptionIDPattern, n + 1);
}

// The pointer leads into the screen's own array, so it must not outlive the screen.
CCheckBoxInfo* CVYXScreenCheckBoxes::GetEntry(int32_t element)
{
    if (!IsCheckBoxElement(element))
        return nullptr;
    return &m_aEntries[static_cast<size_t>(element)];
}

void CVYXScreenCheckBoxes::RestoreElement(int32_t element)
{
    if (IsCheckBoxElement(element))
        ShowAgain(Parts::Find<CVYXCtrlCheckBox>(*this, CheckBoxID(element)),
                  m_aEntries[static_cast<size_t>(element)].m_strLocCaption);
}

void CVYXScreenCheckBoxes::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, Parts::kTopTextID, kCheckBoxTopText);
    SetMessageText(messages, Parts::kBottomTextID, kBottomText);
    for (int32_t number = 1; number <= kMaxCheckBoxes; ++number)
        SetMessageText(messages, Parts::FormatID(kCaptionIDPattern, number),
                       Parts::FormatID(kCaptionTextPattern, number));
}

bool CVYXScreenCheckBoxes::LoadKindXML(CXmlDocument& doc)
{
    m_Elements.LoadXML(doc, "NumCheckBoxes", "Check");
    // Cols is taken as read, without a range check; Layout brings it into range before dividing by
    // it.
    XMLReadInt(doc, "Cols", m_nCols);
    XMLReadInt(doc, "Distribute", m_nDistribute);
    return true;
}

bool CVYXScreenCheckBoxes::SaveKindXML(CXmlDocument& doc) const
{
    m_Elements.SaveXML(doc, "NumCheckBoxes", "Check");
    XMLWriteInt(doc, "Cols", m_nCols);
    XMLWriteInt(doc, "Distribute", m_nDistribute);
    return true;
}

// Goes through RemoveStringID instead of editing the tables, because under PlanStringIds the same
// calls must only be noted in the plan.
void CVYXScreenCheckBoxes::PruneStringIDs()
{
    Parts::IdRoom id;
    for (int32_t element = 0; element < kMaxCheckBoxes; ++element) {
        if (!m_Elements.IsInUse(element))
            RemoveStringID(Parts::FormatID(id, kCaptionIDPattern, element + 1));
    }
}

void CVYXScreenCheckBoxes::AddStringIDs()
{
    // Two rooms, since the id and the text are both needed during one AddStringID call. A table
    // that already has the id keeps its text.
    Parts::IdRoom id, text;
    for (int32_t number = 1; number <= kMaxCheckBoxes; ++number)
        AddStringID(Parts::FormatID(id, kCaptionIDPattern, number),
                    Parts::FormatID(text, kCaptionTextPattern, number));
}

int32_t CVYXScreenCheckBoxes::LineHeight(CVYXCtrlCheckBox& box, const CRect& area)
{
    return std::max(kCheckBoxMinLineHeight,
                    Kind::TextHeight(box.GetFont(this), area, kCheckBoxLineSample));
}

// Estimates the height of all rows from the line height of the first box in the list; 0 when there
// is nothing to measure or no window.
int32_t CVYXScreenCheckBoxes::GetRowsHeight(IScreenHost* parent)
{
    const int32_t count = m_Elements.GetCount();
    if (count == 0 || m_nCols <= 0 || !parent || !parent->IsWindow())
        return 0;
    const int32_t first = m_Elements.GetSlot(0);
    auto* box = IsCheckBoxElement(first) ? Parts::Find<CVYXCtrlCheckBox>(*this, CheckBoxID(first))
                                         : nullptr;
    if (!box)
        return 0;
    // Rounds up, so a partly filled row counts in full: 7 boxes in 3 columns give (7 + 3 - 1) / 3
    // = 3 rows. The 7 added to each line is the 5 above and 2 below that Place uses, so a line
    // height of 13 gives 3 * 20 = 60.
    const int64_t rows = (int64_t{count} + m_nCols - 1) / m_nCols;
    return static_cast<int32_t>(rows * (int64_t{LineHeight(*box, m_rcControlArea)} + 7));
}

// Boxes not in use are skipped and keep their old text and tab order.
void CVYXScreenCheckBoxes::GiveBoxTexts()
{
    for (int32_t element : m_Elements.InUse()) {
        auto* box = IsCheckBoxElement(element)
                        ? Parts::Find<CVYXCtrlCheckBox>(*this, CheckBoxID(element))
                        : nullptr;
        if (!box)
            continue;
        box->SetText(
            Kind::Text(*this, m_aEntries[static_cast<size_t>(element)].m_strLocCaption));
        box->SetTabOrder(m_nNextTabOrder++);
    }
}

void CVYXScreenCheckBoxes::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                  int32_t nFurther)
{
    // The counter goes on from Reset or the previous layout, so each layout hands out new,
    // higher values.
    const auto texts = StartLayout(parent, bDesignMode, rcScreen, nFurther,
                                   {[this] { GiveBoxTexts(); }, [this] { InitCheckBoxIDs(); },
                                    false, Parts::WithoutBottomText::GiveElementTexts});
    if (!texts)
        return;
    CVYXCtrlStaticText* top = texts->top;
    CVYXCtrlStaticText* bottom = texts->bottom;

    // The column width divides by Cols, so a value below 1 is raised as one above 4 is lowered.
    m_nCols = std::clamp(m_nCols, int32_t{1}, kMaxCols);
    const CRect area = m_rcControlArea;
    // Needs the clamped Cols from the line above. The clamp changes the member itself, so a later
    // save writes the clamped value.
    const Columns columns = MakeColumns(area);
    CRect topText = Parts::TopTextRect(*this, *top, area);
    const int32_t hB = Kind::TextHeight(bottom->GetFont(this), area, bottom->GetText());
    const int64_t rowsHeight = GetRowsHeight(parent);
    // The top text gives up height for the rows and the gap of 10 before them. With an area from 0
    // to 200, rows of 60 and a top text ending at 150, 150 > 140 moves its end to 130; the rows
    // then start from 140. Rows taller than the area leave it no height.
    if (topText.bottom > area.bottom - rowsHeight)
        topText.bottom = static_cast<int32_t>(
            std::max(area.bottom - rowsHeight - 10, int64_t{area.top}));
    // The boxes stop above the bottom text when there is room for them there.
    const int64_t limit = int64_t{area.bottom} - hB - topText.bottom - 10 > rowsHeight
                              ? int64_t{area.bottom} - hB
                              : int64_t{area.bottom};
    std::vector<Box> boxes = FindBoxes(area);
    const int64_t y = int64_t{topText.bottom} + 10;
    // Any Distribute value other than kRowByRow fills column by column.
    if (m_nDistribute == kRowByRow)
        PlaceRowByRow(boxes, columns, y, limit);
    else
        PlaceColumnByColumn(boxes, columns, y, limit);
    top->SetRect(topText, {});
    // Comes before the bottom text, whose visibility depends on whether every box fitted.
    const bool bAllFit = ApplyBoxes(boxes, area);
    PlaceBottomText(*bottom, boxes, area, hB, topText, bAllFit);
}

// The check boxes in use that exist, in list order.
std::vector<CVYXScreenCheckBoxes::Box> CVYXScreenCheckBoxes::FindBoxes(const CRect& area)
{
    const int32_t count = m_Elements.GetCount();
    std::vector<Box> boxes;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t element = m_Elements.GetSlot(k);
        auto* control = IsCheckBoxElement(element)
                            ? Parts::Find<CVYXCtrlCheckBox>(*this, CheckBoxID(element))
                            : nullptr;
        // The flag marks the last slot of the list, not the last box found; if that slot has no
        // control, no box carries it. Boxes start unplaced, which is how ApplyBoxes later knows
        // those the placing never reached.
        if (control)
            boxes.push_back({control, k == count - 1, LineHeight(*control, area), false, {}});
    }
    return boxes;
}

// Cols columns of equal width with 5 pixels between them; the last one reaches the control
// area's right edge.
CVYXScreenCheckBoxes::Columns CVYXScreenCheckBoxes::MakeColumns(const CRect& area) const
{
    // The division drops the remainder, which goes to the last column. An area 312 wide with 3
    // columns gives (312 - 10) / 3 = 100, lefts at 0, 105 and 210, and a last column 102 wide.
    const int64_t width = (int64_t{area.Width()} - 5 * (int64_t{m_nCols} - 1)) / m_nCols;
    Columns columns{{}, area.right};
    for (int64_t c = 0; c < m_nCols; ++c)
        columns.aLefts.push_back(area.left + c * width + 5 * c);
    return columns;
}

int64_t CVYXScreenCheckBoxes::Columns::Right(size_t c) const
{
    return c + 1 == aLefts.size() ? areaRight : aLefts[c + 1] - 5;
}

void CVYXScreenCheckBoxes::Place(Box& box, const Columns& columns, size_t c, int64_t y)
{
    // From y = 140 and a line height of 13 the box runs from 145 to 160, so the next row starts 20
    // lower, as GetRowsHeight counts.
    const int64_t top = y + 5;
    box.rect = Parts::MakeRect(columns.aLefts[c], top, columns.Right(c),
                               top + box.nLineHeight + 2);
    box.bPlaced = true;
}

// Across the columns, a new row below the lowest box of the row before, while rows start above
// the limit.
void CVYXScreenCheckBoxes::PlaceRowByRow(std::vector<Box>& boxes, const Columns& columns,
                                         int64_t y, int64_t limit) const
{
    size_t c = 0;
    for (Box& box : boxes) {
        // y changes only after a full row, so a row is either placed whole or left out. Only its
        // start is tested; its end may lie beyond the limit.
        if (y >= limit)
            return;
        Place(box, columns, c, y);
        if (++c == columns.aLefts.size()) {
            c = 0;
            y = box.rect.bottom;
        }
    }
}

// Down a column until the limit is reached, or the next box would pass it, then on at the top of
// the next column, while there are columns.
void CVYXScreenCheckBoxes::PlaceColumnByColumn(std::vector<Box>& boxes, const Columns& columns,
                                               int64_t yStart, int64_t limit) const
{
    size_t c = 0;
    int64_t y = yStart;
    for (Box& box : boxes) {
        if (c >= columns.aLefts.size())
            return;
        Place(box, columns, c, y);
        y = box.rect.bottom;
        // The test follows the placing, so each column opened gets at least one box. With a start
        // of 60, a limit of 130 and lines of 13, boxes end at 80, 100 and 120; a fourth would need
        // 140, so the next column begins. This box's line height stands for the next one's, and
        // after the last in the list there is no next to make room for.
        if (y >= limit || (!box.bLastInList && y + box.nLineHeight + 7 > limit)) {
            y = yStart;
            ++c;
        }
    }
}

// Placed boxes take their rectangles and a width limit of the same width; a box below the
// control area, or one the placing never reached, is hidden. True when every box fits.
bool CVYXScreenCheckBoxes::ApplyBoxes(const std::vector<Box>& boxes, const CRect& area)
{
    bool bAllFit = true;
    for (const Box& box : boxes) {
        if (box.bPlaced) {
            box.control->SetRect(box.rect, {});
            box.control->SetWidthLimit(true, box.rect.Width());
        }
        // Compares with the area's bottom, not the placing limit, so a box past the limit but
        // inside the area stays visible.
        if (box.bPlaced && box.rect.bottom <= area.bottom)
            continue;
        box.control->SetVisible(false);
        bAllFit = false;
    }
    return bAllFit;
}

// Without boxes the bottom text takes the foot of the control area; with boxes it is hidden when
// one did not fit, else it starts at the foot or 5 pixels below the lowest box, whichever is
// lower.
void CVYXScreenCheckBoxes::PlaceBottomText(CVYXCtrlStaticText& bottom,
                                           const std::vector<Box>& boxes, const CRect& area,
                                           int32_t hB, const CRect& topText, bool bAllFit)
{
    int64_t lowest = area.top;
    // Looks at every box because, when filling by columns, the last one may stand higher than
    // those in earlier columns. Starting at the area's top leaves the foot position to win when
    // there are no boxes.
    for (const Box& box : boxes)
        lowest = std::max<int64_t>(lowest, box.rect.bottom);
    PlaceBottomTextFrom(bottom, area, hB, topText, bAllFit,
                        std::max(int64_t{area.bottom} - hB, lowest + 5));
}
