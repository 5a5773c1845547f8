#include "screens/vyx_screen_buttons.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_kind_parts.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXScreenButtons)

namespace {

using Parts = CElementScreenParts;
using Kind = CScreenKindParts;

constexpr const char* kButtonIDPattern = "IDS_CTRL_BUTTON_%.2d";
constexpr const char* kButtonTextPattern = "Button %.2d";
constexpr const char* kButtonLabelTextPattern =
    "Use this text to describe what happens when you click on button %.2d.";

int32_t ButtonID(int32_t element)
{
    return CVYXScreenButtons::kFirstButtonID + element;
}

bool IsButtonElement(int32_t element)
{
    return CScreenElementList::IsElement(element, CVYXScreenButtons::kMaxButtons);
}

// Rounds toward minus infinity, as the row-height search needs for a negative area.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

CVYXScreenButtons::CVYXScreenButtons(EScreenMadeFor madeFor) : CVYXScreenElementListBase(kMaxButtons, ResetByDerived{madeFor})
{
    CVYXScreenButtons::Reset();
}

int64_t CVYXScreenButtons::Row::Bottom() const
{
    return std::max(rcButton.bottom, rcLabel.bottom);
}

void CVYXScreenButtons::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    m_Elements.Serialize(ar);
    ar.Exchange(m_nHeight, m_nWidth);
}

void CVYXScreenButtons::Reset()
{
    ResetElementScreen(kScreenButtons);
    InitButtonTextIDs();
    m_nHeight = kDefaultHeight;
    m_nWidth = kDefaultWidth;
    if (WithDefaultParts())
        CreateControls();
}

void CVYXScreenButtons::CreateControls()
{
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDTopInstructions, Parts::kTopTextID,
                                                  m_nNextTabOrder++));
    for (int32_t n = 0; n < kMaxButtons; ++n) {
        const CButtonTextInfo& entry = m_aEntries[static_cast<size_t>(n)];
        auto button = std::make_unique<CVYXCtrlButton>();
        button->SetID(ButtonID(n));
        button->SetText(Kind::Text(*this, entry.m_strButtonText));
        button->SetVisible(false);
        button->SetEnabled(false);
        button->SetTabOrder(m_nNextTabOrder++);
        m_aControls.push_back(std::move(button));
        m_aControls.push_back(Kind::MakeStaticText(Parts::LabelID(n),
                                                   Kind::Text(*this, entry.m_strStaticText), false,
                                                   true, m_nNextTabOrder++));
    }
    m_aControls.push_back(Parts::MakeInstructions(*this, kCtrlIDBottomInstructions,
                                                  Parts::kBottomTextID, m_nNextTabOrder++));
}

void CVYXScreenButtons::InitButtonTextIDs()
{
    for (int32_t n = 0; n < kMaxButtons; ++n) {
        CButtonTextInfo& entry = m_aEntries[static_cast<size_t>(n)];
        entry.m_strButtonText = Parts::FormatID(kButtonIDPattern, n + 1);
        entry.m_strStaticText = Parts::FormatID(Parts::kLabelIDPattern, n + 1);
    }
}

CButtonTextInfo* CVYXScreenButtons::GetEntry(int32_t element)
{
    if (!CScreenElementList::IsElement(element, kEntryCount))
        return nullptr;
    return &m_aEntries[static_cast<size_t>(element)];
}

void CVYXScreenButtons::RestoreElement(int32_t element)
{
    if (IsButtonElement(element))
        ShowAgain(Parts::Find<CVYXCtrlButton>(*this, ButtonID(element)),
                  m_aEntries[static_cast<size_t>(element)].m_strButtonText);
}

void CVYXScreenButtons::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, Parts::kTopTextID, "");
    SetMessageText(messages, Parts::kBottomTextID, "");
    for (int32_t number = 1; number <= kMaxButtons; ++number) {
        SetMessageText(messages, Parts::FormatID(kButtonIDPattern, number),
                       Parts::FormatID(kButtonTextPattern, number));
        SetMessageText(messages, Parts::FormatID(Parts::kLabelIDPattern, number),
                       Parts::FormatID(kButtonLabelTextPattern, number));
    }
}

bool CVYXScreenButtons::LoadKindXML(CXmlDocument& doc)
{
    m_Elements.LoadXML(doc, "NumButtons", "Button");
    XMLReadInt(doc, "Height", m_nHeight);
    XMLReadInt(doc, "Width", m_nWidth);
    return true;
}

bool CVYXScreenButtons::SaveKindXML(CXmlDocument& doc) const
{
    m_Elements.SaveXML(doc, "NumButtons", "Button");
    XMLWriteInt(doc, "Height", m_nHeight);
    XMLWriteInt(doc, "Width", m_nWidth);
    return true;
}

void CVYXScreenButtons::PruneStringIDs()
{
    Parts::IdRoom id;
    for (int32_t element = 0; element < kMaxButtons; ++element) {
        if (m_Elements.IsInUse(element))
            continue;
        RemoveStringID(Parts::FormatID(id, kButtonIDPattern, element + 1));
        RemoveStringID(Parts::FormatID(id, Parts::kLabelIDPattern, element + 1));
    }
}

void CVYXScreenButtons::AddStringIDs()
{
    Parts::IdRoom id, text;
    for (int32_t number = 1; number <= kMaxButtons; ++number) {
        AddStringID(Parts::FormatID(id, kButtonIDPattern, number),
                    Parts::FormatID(text, kButtonTextPattern, number));
        AddStringID(Parts::FormatID(id, Parts::kLabelIDPattern, number),
                    Parts::FormatID(text, kButtonLabelTextPattern, number));
    }
}

void CVYXScreenButtons::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                               int32_t nFurther)
{
    const auto texts = StartLayout(parent, bDesignMode, rcScreen, nFurther,
                                   {[this] { GiveRowTexts(); }, [this] { InitButtonTextIDs(); }});
    if (!texts)
        return;
    CVYXCtrlStaticText* top = texts->top;
    CVYXCtrlStaticText* bottom = texts->bottom;

    const CRect area = m_rcControlArea;
    CRect topText = Parts::TopTextRect(*this, *top, area);
    const int32_t hB = Kind::TextHeight(bottom->GetFont(this), area, bottom->GetText());
    const int64_t rowsHeight = (int64_t{m_nHeight} + 5) * m_Elements.GetCount();
    if (topText.bottom > area.bottom - rowsHeight)
        topText.bottom = static_cast<int32_t>(
            std::max(area.bottom - rowsHeight - 10, int64_t{area.top}));
    std::vector<Row> rows = FindRows(area);
    int64_t rowHeight = std::max<int64_t>(m_nHeight, TallestLabel(rows, area));
    PlaceRows(rows, area, int64_t{topText.bottom} + 10, rowHeight, false);
    // Rows running below the control area: first the top text gives up room, then the rows
    // their height beyond the buttons'.
    if (!rows.empty() && rows.back().Bottom() > area.bottom) {
        const int64_t span = rows.back().Bottom() - rows.front().rcButton.top + 10;
        if (!ShrinkTopText(topText, span, area.Height()) && rowHeight > m_nHeight) {
            const int64_t count = m_Elements.GetCount();
            const int64_t fitting = FloorDiv(int64_t{area.Height()} - 1, count) - 5 -
                                    Kind::kBorder;
            rowHeight = std::max<int64_t>(m_nHeight, std::min(rowHeight - 1, fitting));
        }
        const int64_t y = topText.bottom == area.top ? area.top : int64_t{topText.bottom} + 5;
        PlaceRows(rows, area, y, rowHeight, true);
    }
    top->SetRect(topText, {});
    const bool bAllFit = ApplyRows(rows, area);
    PlaceBottomText(*bottom, rows, area, hB, topText, bAllFit);
}

// Each row in use gets its caption, its label and the next tab-order values; rows not in use
// keep theirs.
void CVYXScreenButtons::GiveRowTexts()
{
    for (int32_t element : m_Elements.InUse()) {
        if (!IsButtonElement(element))
            continue;
        const CButtonTextInfo& entry = m_aEntries[static_cast<size_t>(element)];
        if (auto* button = Parts::Find<CVYXCtrlButton>(*this, ButtonID(element))) {
            button->SetText(Kind::Text(*this, entry.m_strButtonText));
            button->SetTabOrder(m_nNextTabOrder++);
        }
        if (auto* label = Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(element))) {
            label->SetText(Kind::Text(*this, entry.m_strStaticText));
            label->SetTabOrder(m_nNextTabOrder++);
        }
    }
}

// The rows in use whose button and label both exist, in list order, with the label's text
// height in the width the label gets beside the button.
std::vector<CVYXScreenButtons::Row> CVYXScreenButtons::FindRows(const CRect& area)
{
    const int64_t width = m_nWidth < area.Width() ? m_nWidth : area.Width();
    const CRect labelRect = Parts::MakeRect(area.left + width + 5, area.top, area.right,
                                            area.bottom);
    std::vector<Row> rows;
    for (int32_t element : m_Elements.InUse()) {
        if (!IsButtonElement(element))
            continue;
        auto* button = Parts::Find<CVYXCtrlButton>(*this, ButtonID(element));
        auto* label = Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(element));
        if (!button || !label)
            continue;
        rows.push_back({button, label,
                        Kind::TextHeight(label->GetFont(this), labelRect, label->GetText()), {},
                        {}});
    }
    return rows;
}

// The tallest label text when laid beside a button of the full Width; 0 without rows.
int32_t CVYXScreenButtons::TallestLabel(const std::vector<Row>& rows, const CRect& area)
{
    const CRect labelRect = Parts::MakeRect(int64_t{area.left} + m_nWidth + 5, area.top,
                                            area.right, area.bottom);
    int32_t tallest = 0;
    for (const Row& row : rows)
        tallest = std::max(
            tallest, Kind::TextHeight(row.label->GetFont(this), labelRect, row.label->GetText()));
    return tallest;
}

// Rows one below the other from y: the button at the left edge, cut to the control area; the
// label beside it, centred on a taller button, else one border below the button's top. The
// second pass lets a label be no taller than its text.
void CVYXScreenButtons::PlaceRows(std::vector<Row>& rows, const CRect& area, int64_t y,
                                  int64_t rowHeight, bool bSecondPass) const
{
    const int64_t height = m_nHeight < area.Height() ? m_nHeight : area.Height();
    const int64_t width = m_nWidth < area.Width() ? m_nWidth : area.Width();
    for (Row& row : rows) {
        const int64_t buttonTop = y + 5;
        row.rcButton = Parts::MakeRect(area.left, buttonTop, area.left + width, buttonTop + height);
        const int64_t h = row.nLabelHeight;
        const int64_t labelTop = h < height ? buttonTop + (height / 2 - h / 2)
                                            : buttonTop + Kind::kBorder;
        const int64_t labelHeight = bSecondPass ? std::min(h, rowHeight) : rowHeight;
        row.rcLabel = Parts::MakeRect(row.rcButton.right + 5, labelTop, area.right,
                                      std::min(labelTop + labelHeight, int64_t{area.bottom}));
        y = row.Bottom();
    }
}

// The rows take their rectangles; a row ending below the control area is hidden. True when
// every row fits.
bool CVYXScreenButtons::ApplyRows(const std::vector<Row>& rows, const CRect& area)
{
    bool bAllFit = true;
    for (const Row& row : rows) {
        row.button->SetRect(row.rcButton, {});
        row.label->SetRect(row.rcLabel, {});
        if (row.Bottom() <= area.bottom)
            continue;
        row.button->SetVisible(false);
        row.label->SetVisible(false);
        bAllFit = false;
    }
    return bAllFit;
}

// Without rows the bottom text takes the foot of the control area. With rows it sits at the foot
// too, or 5 pixels below the last row when that reaches lower; it is hidden when a row did not
// fit or the last row lacks its button or label.
void CVYXScreenButtons::PlaceBottomText(CVYXCtrlStaticText& bottom, const std::vector<Row>& rows,
                                        const CRect& area, int32_t hB, const CRect& topText,
                                        bool bAllFit)
{
    const int32_t last = m_Elements.GetSlot(m_Elements.GetCount() - 1);
    const bool bLastComplete = IsButtonElement(last) &&
                               Parts::Find<CVYXCtrlButton>(*this, ButtonID(last)) &&
                               Parts::Find<CVYXCtrlStaticText>(*this, Parts::LabelID(last));
    int64_t top = int64_t{area.bottom} - hB;
    if (!rows.empty() && top < rows.back().Bottom())
        top = rows.back().Bottom() + 5;
    PlaceBottomTextFrom(bottom, area, hB, topText, bAllFit && bLastComplete && !rows.empty(), top);
}

// Moves the top text's bottom up, a pixel at a time in effect, to the first height at which the
// rows' span and the text fit the control area together. False, with no height left, when none
// does.
bool CVYXScreenButtons::ShrinkTopText(CRect& topText, int64_t span, int64_t areaHeight)
{
    const int64_t height = topText.Height();
    if (height < 1)
        return false;
    const int64_t fitting = std::min(height - 1, areaHeight - span - 1);
    if (fitting < 0) {
        topText.bottom = topText.top;
        return false;
    }
    topText.bottom = static_cast<int32_t>(topText.top + fitting);
    return true;
}
