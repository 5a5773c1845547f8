/*
 * Builds and lays out a screen of up to four labelled drop-down lists. Reset makes the message ids
 * and then the controls; from then on the element list says which rows take part. Layout depends
 * on its order: texts come first because heights are measured from them, then the row rectangles,
 * then the hiding of rows that do not fit, and last the bottom text, which needs the results of
 * both. Controls are looked up by id each time, so a missing one drops its row from the placing.
 * Element numbers count from 0, but the numbers in message ids and variable names count from 1.
 */
#include "screens/vyx_screen_combo_boxes.h"

#include "foundation/archive.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_kind_parts.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXScreenComboBoxes)

namespace {

using Parts = CElementScreenParts;
using Kind = CScreenKindParts;

// The number is padded to two digits, so element 0 has IDS_CTRL_COMBOBOX_01_DEFAULT.
constexpr const char* kDefaultIDPattern = "IDS_CTRL_COMBOBOX_%.2d_DEFAULT";
constexpr const char* kItemsIDPattern = "IDS_CTRL_COMBOBOX_%.2d_ITEMS";
// Doubled percent signs print as single ones: element 0 is tied to %Combo01%.
constexpr const char* kComboVariablePattern = "%%Combo%.2d%%";
// The label's default text has a colon; the one put back for a missing id has none.
constexpr const char* kComboLabelTextPattern = "Combo %.2d:";
constexpr const char* kAddedLabelTextPattern = "Combo %.2d";
// A line of a combo box is measured with the tallest characters of its font.
constexpr const char* kComboLineSample = "||";
// The selection field's frame and margins around its line.
constexpr int32_t kComboFrame = 8 + 2 * Kind::kBorder;

// Gives 502 for element 0 up to 505 for element 3. The number is not checked here; callers test it
// with IsComboElement or loop within the limit.
int32_t ComboBoxID(int32_t element)
{
    return CVYXScreenComboBoxes::kFirstComboBoxID + element;
}

// Guards the lookups in m_aEntries: a negative number cast to size_t would index far outside the
// four entries.
bool IsComboElement(int32_t element)
{
    return CScreenElementList::IsElement(element, CVYXScreenComboBoxes::kMaxComboBoxes);
}

} // namespace

// Members are constructed before the body runs, so Reset can already fill m_aEntries here. During
// construction a virtual call could reach no further than this class either.
CVYXScreenComboBoxes::CVYXScreenComboBoxes(EScreenMadeFor madeFor) : CVYXScreenElementListBase(kMaxComboBoxes, ResetByDerived{madeFor})
{
    CVYXScreenComboBoxes::Reset();
}

// Storing and loading share these calls, so their order is the stored form. The message ids are
// left out, since InitComboBoxIDs can make them again at any time.
void CVYXScreenComboBoxes::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    m_Elements.Serialize(ar);
}

void CVYXScreenComboBoxes::Reset()
{
    ResetElementScreen(kScreenComboBoxes);
    // Must come before CreateControls, which looks up each control's text by these ids. It runs
    // even when no default controls are made, because GetEntry and RestoreElement read the ids
    // too.
    InitComboBoxIDs();
    if (WithDefaultParts())
        CreateControls();
}

// Tab-order values follow the order of creation. Counting from t, the top text gets t, the label
// of element n gets t + 1 + 2n, its combo box t + 2 + 2n and the bottom text t + 9.
void CVYXScreenComboBoxes::CreateControls()
{
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDTopInstructions, Parts::kTopTextID,
                                                  m_nNextTabOrder++));
    for (int32_t n = 0; n < kMaxComboBoxes; ++n) {
        const CComboBoxIDs& ids = m_aEntries[static_cast<size_t>(n)];
        m_aControls.push_back(Kind::MakeStaticText(Parts::LabelID(n),
                                                   Kind::Text(*this, ids.strLabel), false, true,
                                                   m_nNextTabOrder++));
        auto combo = std::make_unique<CVYXCtrlComboBox>();
        combo->SetID(ComboBoxID(n));
        combo->SetText(Kind::Text(*this, ids.strDefaultText));
        combo->SetItemsText(Kind::Text(*this, ids.strItems));
        // RestoreElement turns both of these on again when the element comes into use.
        combo->SetVisible(false);
        combo->SetEnabled(false);
        combo->m_bShowShortcutFolders = false;
        combo->m_bPerUser = false;
        // GiveRowTexts expands this variable at each layout to find a value to show.
        combo->m_strVariable = Parts::FormatID(kComboVariablePattern, n + 1);
        combo->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(combo));
    }
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDBottomInstructions,
                                                  Parts::kBottomTextID, m_nNextTabOrder++));
}

// The ids depend on nothing but the loop number, so running this again gives the same result;
// Layout hands it to StartLayout as a step.
void CVYXScreenComboBoxes::InitComboBoxIDs()
{
    for (int32_t n = 0; n < kMaxComboBoxes; ++n) {
        CComboBoxIDs& ids = m_aEntries[static_cast<size_t>(n)];
        ids.strLabel = Parts::FormatID(Parts::kLabelIDPattern, n + 1);
        ids.strDefaultText = Parts::FormatID(kDefaultIDPattern, n + 1);
        ids.strItems = Parts::FormatID(kItemsIDPattern, n + 1);
    }
}

// The result points into m_aEntries, so the screen keeps ownership and the pointer must not
// outlive it.
const CComboBoxIDs* CVYXScreenComboBoxes::GetEntry(int32_t element) const
{
    if (!IsComboElement(element))
        return nullptr;
    return &m_aEntries[static_cast<size_t>(element)];
}

// Gives no position: the rectangles come from the next Layout. The combo box gets its default text
// here, which a layout may replace by the variable's value. Label and combo box are handled
// separately, so the lack of a label does not keep the combo box hidden.
void CVYXScreenComboBoxes::RestoreElement(int32_t element)
{
    if (!IsComboElement(element))
        return;
    const CComboBoxIDs& ids = m_aEntries[static_cast<size_t>(element)];
    auto* label = Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(element));
    if (label)
        label->m_bIsHeading = false;
    ShowAgain(label, ids.strLabel);
    if (auto* combo = Parts::Find<CVYXCtrlComboBox>(*this, ComboBoxID(element))) {
        combo->SetText(Kind::Text(*this, ids.strDefaultText));
        combo->SetItemsText(Kind::Text(*this, ids.strItems));
        combo->SetVisible(true);
        combo->SetEnabled(true);
    }
}

void CVYXScreenComboBoxes::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, Parts::kTopTextID, "");
    SetMessageText(messages, Parts::kBottomTextID, "");
    for (int32_t number = 1; number <= kMaxComboBoxes; ++number) {
        SetMessageText(messages, Parts::FormatID(Parts::kLabelIDPattern, number),
                       Parts::FormatID(kComboLabelTextPattern, number));
        // A new combo box starts with neither a default text nor items.
        SetMessageText(messages, Parts::FormatID(kDefaultIDPattern, number), "");
        SetMessageText(messages, Parts::FormatID(kItemsIDPattern, number), "");
    }
}

// Reports success whatever the element list finds. The two names must match those in SaveKindXML,
// or a saved screen would lose its rows on loading.
bool CVYXScreenComboBoxes::LoadKindXML(CXmlDocument& doc)
{
    m_Elements.LoadXML(doc, "NumComboBoxes", "ComboBox");
    return true;
}

bool CVYXScreenComboBoxes::SaveKindXML(CXmlDocument& doc) const
{
    m_Elements.SaveXML(doc, "NumComboBoxes", "ComboBox");
    return true;
}

// Works on the numbers not in use, shifted by one for the ids: when element 2 is unused, the three
// ids with 03 go.
void CVYXScreenComboBoxes::PruneStringIDs()
{
    for (int32_t element = 0; element < kMaxComboBoxes; ++element) {
        if (m_Elements.IsInUse(element))
            continue;
        Parts::IdRoom id;
        RemoveStringID(Parts::FormatID(id, Parts::kLabelIDPattern, element + 1));
        RemoveStringID(Parts::FormatID(id, kDefaultIDPattern, element + 1));
        RemoveStringID(Parts::FormatID(id, kItemsIDPattern, element + 1));
    }
}

void CVYXScreenComboBoxes::AddStringIDs()
{
    for (int32_t number = 1; number <= kMaxComboBoxes; ++number) {
        // The label needs two rooms because its id and its text are both in use during one call;
        // the id room can be used again by the next call.
        Parts::IdRoom id, text;
        AddStringID(Parts::FormatID(id, Parts::kLabelIDPattern, number),
                    Parts::FormatID(text, kAddedLabelTextPattern, number));
        AddStringID(Parts::FormatID(id, kDefaultIDPattern, number), "");
        AddStringID(Parts::FormatID(id, kItemsIDPattern, number), "");
    }
}

// The rows in use whose label and combo box both exist, in list order.
std::vector<CVYXScreenComboBoxes::Row> CVYXScreenComboBoxes::FindRows()
{
    std::vector<Row> rows;
    for (int32_t element : m_Elements.InUse()) {
        if (!IsComboElement(element))
            continue;
        auto* label = Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(element));
        auto* combo = Parts::Find<CVYXCtrlComboBox>(*this, ComboBoxID(element));
        // The rectangles stay empty until PlaceRows fills them. The control pointers do not own
        // anything and serve only for the current measuring or placing.
        if (label && combo)
            rows.push_back({label, combo, {}, {}});
    }
    return rows;
}

// Measures a fixed sample, not the current text, so the height stays that of one line whatever
// value the combo box shows.
int32_t CVYXScreenComboBoxes::ComboHeight(CVYXCtrlComboBox& combo, const CRect& area)
{
    return kComboFrame + Kind::TextHeight(combo.GetFont(this), area, kComboLineSample);
}

int32_t CVYXScreenComboBoxes::GetRowsHeight(IScreenHost* parent)
{
    if (m_Elements.GetCount() == 0 || !parent || !parent->IsWindow())
        return 0;
    const CRect area = m_rcControlArea;
    int64_t height = 0;
    // The 10 per row stands for the two gaps of 5 in PlaceRows, above the label and above the
    // combo box; change them together. With a label of 13 and a combo box of 23, a row needs 46
    // and two rows need 92.
    for (const Row& row : FindRows())
        height += int64_t{Kind::TextHeight(row.label->GetFont(this), area, row.label->GetText())} +
                  ComboHeight(*row.combo, area) + 10;
    return static_cast<int32_t>(height);
}

void CVYXScreenComboBoxes::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                  int32_t nFurther)
{
    const auto texts = StartLayout(parent, bDesignMode, rcScreen, nFurther,
                                   {[this] { GiveRowTexts(); }, [this] { InitComboBoxIDs(); }});
    if (!texts)
        return;
    CVYXCtrlStaticText* top = texts->top;
    CVYXCtrlStaticText* bottom = texts->bottom;

    // A copy, so that every step below measures against the same area.
    const CRect area = m_rcControlArea;
    CRect topText = Parts::TopTextRect(*this, *top, area);
    const int32_t hB = Kind::TextHeight(bottom->GetFont(this), area, bottom->GetText());
    const int64_t rowsHeight = GetRowsHeight(parent);
    int64_t y = int64_t{topText.bottom} + 10;
    // Rows that do not fit below the top text take room from it, and follow it more closely.
    if (topText.bottom > area.bottom - rowsHeight - 10) {
        // With an area from 0 to 200, rows of 120 and a top text ending at 90, 90 exceeds 70, so
        // the text is cut to end at 75. The rows then run from 80 to 200 and just fit. The text
        // never ends above the area's top, so rows that are too high still run over and are left
        // to ApplyRows.
        topText.bottom = static_cast<int32_t>(
            std::max(area.bottom - rowsHeight - 5, int64_t{area.top}));
        y = int64_t{topText.bottom} + 5;
    }
    std::vector<Row> rows = FindRows();
    PlaceRows(rows, area, y);
    top->SetRect(topText, {});
    // Needs the rectangles from PlaceRows, and the count decides both whether the bottom text may
    // show and whether any row is left.
    const int32_t nHidden = ApplyRows(rows, area);
    PlaceBottomText(*bottom, rows, area, hB, topText, nHidden == 0);
    if (m_Elements.GetCount() - nHidden <= 0)
        ShowFirstLabelAlone(*top, area);
}

// Each row in use gets its label, its combo box's text and items and the next tab-order values.
// A combo box whose variable has a value shows that value instead of its default text.
void CVYXScreenComboBoxes::GiveRowTexts()
{
    for (int32_t element : m_Elements.InUse()) {
        if (!IsComboElement(element))
            continue;
        const CComboBoxIDs& ids = m_aEntries[static_cast<size_t>(element)];
        if (auto* label = Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(element))) {
            label->SetText(Kind::Text(*this, ids.strLabel));
            // A number is used up only when the control exists, so missing controls leave no gap
            // in the tab order.
            label->SetTabOrder(m_nNextTabOrder++);
        }
        auto* combo = Parts::Find<CVYXCtrlComboBox>(*this, ComboBoxID(element));
        if (!combo)
            continue;
        const std::string value = ExpandVariables(combo->m_strVariable);
        // A result equal to the variable's own name means that nothing was put in its place. Both
        // that and an empty value fall back to the default text.
        const bool bHasValue = value != combo->m_strVariable && !value.empty();
        combo->SetText(bHasValue ? value : Kind::Text(*this, ids.strDefaultText));
        combo->SetItemsText(Kind::Text(*this, ids.strItems));
        combo->SetTabOrder(m_nNextTabOrder++);
    }
}

// Label above combo box, both across the control area, one row below the other from y.
void CVYXScreenComboBoxes::PlaceRows(std::vector<Row>& rows, const CRect& area, int64_t y)
{
    // With y at 80, a label of 13 and a combo box of 23, the label takes 85 to 98 and the combo
    // box 103 to 126; the next row starts from 126.
    for (Row& row : rows) {
        const int64_t labelTop = y + 5;
        CRect label = Parts::MakeRect(area.left, labelTop, area.right, area.bottom);
        // The label is measured in the room from its own top to the foot of the area, then cut to
        // the height found.
        const int64_t h = Kind::TextHeight(row.label->GetFont(this), label, row.label->GetText());
        row.rcLabel = Parts::MakeRect(area.left, labelTop, area.right, labelTop + h);
        const int64_t comboTop = int64_t{row.rcLabel.bottom} + 5;
        row.rcCombo = Parts::MakeRect(area.left, comboTop, area.right,
                                      comboTop + ComboHeight(*row.combo, area));
        y = row.rcCombo.bottom;
    }
}

// The rows take their rectangles; a row whose combo box ends below the control area is hidden
// with its label. The number of rows hidden.
int32_t CVYXScreenComboBoxes::ApplyRows(const std::vector<Row>& rows, const CRect& area)
{
    int32_t nHidden = 0;
    for (const Row& row : rows) {
        row.label->SetRect(row.rcLabel, {});
        row.combo->SetRect(row.rcCombo, {});
        // Ending exactly on the lower edge still fits. Nothing here shows a row again, so a row
        // that fits keeps the visibility it had.
        if (row.rcCombo.bottom <= area.bottom)
            continue;
        row.label->SetVisible(false);
        row.combo->SetVisible(false);
        ++nHidden;
    }
    return nHidden;
}

// Without rows the bottom text takes the foot of the control area; with rows it is hidden when
// one did not fit, else it starts at the foot or 5 pixels below the lowest combo box (the last
// row's), whichever is lower.
void CVYXScreenComboBoxes::PlaceBottomText(CVYXCtrlStaticText& bottom,
                                           const std::vector<Row>& rows, const CRect& area,
                                           int32_t hB, const CRect& topText, bool bAllFit)
{
    int64_t top = int64_t{area.bottom} - hB;
    // If the area ends at 200 and the text needs 30, it would start at 170; a last combo box
    // ending at 180 moves the start to 185.
    if (!rows.empty() && top < rows.back().rcCombo.bottom)
        top = int64_t{rows.back().rcCombo.bottom} + 5;
    PlaceBottomTextFrom(bottom, area, hB, topText, bAllFit, top);
}

// No row is visible: the top text takes its full height, and the first row's label, when there
// is one, is shown in the room below it.
void CVYXScreenComboBoxes::ShowFirstLabelAlone(CVYXCtrlStaticText& top, const CRect& area)
{
    // Measured afresh, because Layout may have shortened the top text to make room for rows that
    // are now hidden. The height is still limited to that of the area.
    const int64_t h = Kind::TextHeight(top.GetFont(this), area, top.GetText());
    const CRect topText = Parts::MakeRect(area.left, area.top, area.right,
                                          int64_t{area.top} + std::min<int64_t>(h, area.Height()));
    top.SetRect(topText, {});
    // The slot's number is checked before use, so a list without a usable first element leaves
    // just the top text.
    const int32_t first = m_Elements.GetSlot(0);
    auto* label = IsComboElement(first)
                      ? Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(first))
                      : nullptr;
    if (!label)
        return;
    label->SetRect(Parts::MakeRect(area.left, int64_t{topText.bottom} + 5, area.right,
                                   area.bottom),
                   {});
    // ApplyRows may have hidden this label together with its combo box, so it has to be shown
    // explicitly, after that step.
    label->SetVisible(true);
}
