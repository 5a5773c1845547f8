/*
 * Keeps the state common to all controls and moves it between the binary archive, XML and a
 * window. A table with one row per type code supplies ID bases, sizes, message ids, constant names
 * and default texts, and the numbering and text functions are lookups in it. Setters store the
 * member first and then pass the value on if GetWindow, which kinds override, gives a live window.
 * Stored rectangles leave out the origin, so Create has to store the screen and origin before
 * window positions or clamping mean anything. Events, keys and layout changes go to the owning
 * screen and are dropped when there is none.
 */
#include "screens/vyx_ctrl_base.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_document.h"
#include "foundation/xml_field_walk.h"
#include "foundation/xml_values.h"
#include "screens/ctrl_window.h"
#include "screens/language_selector.h"
#include "screens/rect_attributes.h"
#include "screens/screen_host.h"
#include "screens/session_var_list.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>

RV_IMPLEMENT_SERIAL(CVYXCtrlBase)

namespace {

// One row of the type table. nBaseID is the ID of element number 1; the two patterns may hold at
// most one conversion, for an int, because FormatPattern passes exactly one.
struct ControlTypeInfo {
    int32_t nType;
    int32_t nBaseID;
    CSize size;
    const char* pszMessagePattern;
    const char* pszConstantPattern;
    // The default text; with a number conversion, formatted with the element number, and
    // pszUnnumberedText when the control has none.
    const char* pszDefaultText;
    // Null means pszDefaultText is returned unformatted, whatever the ID, so a default text with a
    // conversion needs a value here.
    const char* pszUnnumberedText;
    const char* pszTypeName;
};

// Looked up by nType, so the order of rows is free. A button with ID 123 is element 3: message id
// IDS_CTRL_BUTTON_03, constant CTRL_BUTTON_03, default text "Button 03".
constexpr ControlTypeInfo kControlTypes[] = {
    {kCtrlButton, 121, {90, 25}, "IDS_CTRL_BUTTON_%02d", "CTRL_BUTTON_%02d", "Button %.2d",
     "Button", "Button"},
    {kCtrlStaticText, 211, {175, 50}, "IDS_CTRL_STATICTEXT_LABEL_%02d",
     "CTRL_STATICTEXT_LABEL_%02d", "Your text goes here.", nullptr, "Text"},
    {kCtrlScrollingText, 400, {200, 200}, "IDS_CTRL_SCROLLTEXT_BODY_%02d",
     "CTRL_SCROLLTEXT_BODY_%02d", "Insert your text here...", nullptr, "Scrollable Text"},
    {kCtrlComboBox, 502, {90, 21}, "IDS_CTRL_COMBOBOX_%02d_DEFAULT", "CTRL_COMBOBOX_%02d", "",
     nullptr, "Combo Box"},
    {kCtrlRadioButton, 604, {90, 18}, "IDS_CTRL_RADIO_BUTTON_%02d", "CTRL_RADIO_BUTTON_%02d",
     "Option %.2d", "Option", "Radio Button"},
    {kCtrlEditField, 821, {150, 20}, "IDS_CTRL_EDIT_%02d", "CTRL_EDIT_%02d", "", nullptr, "Edit"},
    {kCtrlProgressBar, 900, {175, 16}, "IDS_CTRL_PROGRESS_BAR_%02d", "CTRL_PROGRESS_BAR_%02d", "",
     nullptr, "Progress Bar"},
    {kCtrlCheckBox, 1300, {90, 18}, "IDS_CTRL_CHECK_BOX_%02d", "CTRL_CHECK_BOX_%02d",
     "Option %.2d", "Option", "Check Box"},
    {kCtrlListBox, 1400, {200, 200}, "IDS_CTRL_LISTBOX_%02d", "CTRL_LIST_BOX_%02d", "", nullptr,
     "List Box"},
    {kCtrlGroupBox, 1600, {100, 100}, "IDS_CTRL_GROUP_BOX_%02d", "CTRL_GROUP_BOX_%02d",
     "GroupBox", nullptr, "Group Box"},
};

// The elements of every control, in the order SaveXML writes them; the kind's follow.
enum class ECtrlField { kType, kID, kVisible, kEnabled, kTabOrder, kRect, kCount };
// Must stay in the order of ECtrlField, because the index of a name is cast to that enum.
constexpr std::string_view kCtrlFieldNames[] = {"Type",    "ID",       "Visible",
                                                "Enabled", "TabOrder", "Rect"};
constexpr int kCtrlFieldCount = static_cast<int>(ECtrlField::kCount);

// Codes 8, 9 and all others.
constexpr ControlTypeInfo kOtherType = {0, kNoElementNumber, {50, 16}, "", "", "", nullptr, ""};

// Does not fail: an unlisted code gets kOtherType, whose empty strings and kNoElementNumber the
// callers handle without a check of their own.
const ControlTypeInfo& TypeInfo(int32_t nType)
{
    for (const ControlTypeInfo& info : kControlTypes) {
        if (info.nType == nType)
            return info;
    }
    return kOtherType;
}

bool IsLiveWindow(const IScreenHost* host)
{
    return host && host->IsWindow();
}

} // namespace

// Version 1, Type, ID, Visible, Enabled, TabOrder.
void CVYXCtrlBase::Serialize(CArchive& ar)
{
    // The order of these exchanges is the binary layout, and the kinds append their blocks after
    // it, so moving or adding a field shifts all that follows.
    ar.ExchangeVersion(1);
    ar.Exchange(m_nType, m_nID, m_bVisible, m_bEnabled, m_nTabOrder);
}

bool CVYXCtrlBase::LoadXML(CXmlDocument& doc)
{
    // The current child is tried first, so a caller already standing on a "Control" reads that one
    // and not the next.
    if (doc.GetChildElementNameView() != "Control" && !doc.FindChildElement("Control"))
        return false;
    doc.IntoElement();
    ReadFields(doc);
    doc.OutOfElement();
    return true;
}

// One walk over the children: a project holds tens of thousands of controls.
void CVYXCtrlBase::ReadFields(CXmlDocument& doc)
{
    bool bTabOrder = false;
    // Position 0 stands for "none seen" in both variables.
    int iFirstRect = 0;
    int iRectAfterTabOrder = 0;
    // The walk numbers the base names first and the kind's names after them.
    CXmlFieldWalk walk(doc, kCtrlFieldNames, KindFields());
    while (walk.Next()) {
        const int field = walk.Field();
        if (field == static_cast<int>(ECtrlField::kRect)) {
            // Only the position is noted, since which "Rect" counts is known when the walk ends.
            // This branch comes before the IsFirst test because a later "Rect" may be the right
            // one: for Rect, TabOrder, Rect the third child is read.
            const int iRect = doc.GetChildPosition();
            if (!iFirstRect)
                iFirstRect = iRect;
            if (bTabOrder && !iRectAfterTabOrder)
                iRectAfterTabOrder = iRect;
            continue;
        }
        // A repeated element is ignored; the first of its name wins.
        if (!walk.IsFirst())
            continue;
        bTabOrder = bTabOrder || field == static_cast<int>(ECtrlField::kTabOrder);
        // There are six base fields, so walk index 6 is the kind's field 0.
        if (field < kCtrlFieldCount)
            ReadField(doc, field);
        else
            ReadKindField(doc, field - kCtrlFieldCount);
    }
    // With a "TabOrder" but no "Rect" after it, the position is 0 and the rectangle keeps its
    // value, even if a "Rect" came earlier.
    ReadRect(doc, bTabOrder ? iRectAfterTabOrder : iFirstRect);
}

void CVYXCtrlBase::ReadField(CXmlDocument& doc, int nField)
{
    // Read as unsigned and cast for the signed fields, so 4294967295 becomes -1. For the flags,
    // any value but 0 is true.
    const uint32_t value = XMLChildDecimal(doc);
    switch (static_cast<ECtrlField>(nField)) {
    case ECtrlField::kType: m_nType = static_cast<int32_t>(value); break;
    case ECtrlField::kID: m_nID = static_cast<int32_t>(value); break;
    case ECtrlField::kVisible: m_bVisible = value != 0; break;
    case ECtrlField::kEnabled: m_bEnabled = value != 0; break;
    case ECtrlField::kTabOrder: m_nTabOrder = static_cast<int32_t>(value); break;
    default: break;
    }
}

void CVYXCtrlBase::ReadRect(CXmlDocument& doc, int iRect)
{
    if (!iRect)
        return;
    // The walk has moved past the element, so the child position is set back before its attributes
    // are read.
    doc.SetChildPosition(iRect);
    m_rcRect = ReadRectAttributes(doc);
}

bool CVYXCtrlBase::SaveXML(CXmlDocument& doc, bool bWithRect) const
{
    if (!doc.AddElement("Control", nullptr, false, true))
        return false;
    doc.IntoElement();
    // Written in one edit, as a project holds thousands of controls.
    CXmlChildRun fields;
    fields.Int("Type", m_nType)
        .Int("ID", m_nID)
        .Bool("Visible", m_bVisible)
        .Bool("Enabled", m_bEnabled)
        .Int("TabOrder", m_nTabOrder);
    // Only Left goes into the run; the other attributes are added once the element exists. "Rect"
    // has to stay the last field, because the code below takes the child position after WriteTo as
    // its position.
    if (bWithRect)
        fields.IntAttribute("Rect", "Left", m_rcRect.left);
    fields.WriteTo(doc);
    if (bWithRect) {
        int iParent, iCurrent, iChild;
        doc.GetPosition(iParent, iCurrent, iChild);
        WriteRectAttributesAfterLeft(doc, iChild, m_rcRect);
    }
    // Runs inside "Control" and after the common fields, so the kind's elements come last.
    SaveKindXML(doc);
    doc.OutOfElement();
    return true;
}

bool CVYXCtrlBase::SaveKindXML(CXmlDocument&) const
{
    return true;
}

void CVYXCtrlBase::SetVisible(bool bVisible)
{
    // Stored with or without a window, so the state is there to be saved or given to a window made
    // later.
    m_bVisible = bVisible;
    if (HasLiveWindow())
        GetWindow()->Show(bVisible);
}

void CVYXCtrlBase::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    if (HasLiveWindow())
        GetWindow()->Enable(bEnabled);
}

bool CVYXCtrlBase::Create(IScreenHost*, CVYXScreenBase* screen, CPoint origin, CPoint)
{
    // Kinds call this first: GetOffsetRect and the calls that reach the screen depend on both
    // values.
    m_pScreen = screen;
    m_ptOrigin = origin;
    return true;
}

bool CVYXCtrlBase::HasLiveWindow() const
{
    // A window object can exist while its window is gone, hence the second test.
    ICtrlWindow* window = GetWindow();
    return window && window->IsWindow();
}

// The text of the message id in the current language, expanded; the default text when that is
// the id itself, which is also what the selector answers for an id its table lacks.
void CVYXCtrlBase::UpdateLanguageText(const CVYXScreenBase& screen)
{
    std::string id, defaultText;
    GetStringIDAndText(id, defaultText);
    if (id.empty())
        return;
    std::string text = screen.ExpandVariables(screen.GetLanguageSelector().GetText(id));
    if (text == id)
        text = defaultText;
    // The default text is set as it stands, without variable expansion.
    SetText(text);
}

void CVYXCtrlBase::AddStringIDs(CVYXScreenBase* screen)
{
    if (!screen)
        return;
    std::string id, defaultText;
    if (GetStringIDAndText(id, defaultText))
        screen->AddStringID(id, defaultText);
    // Set even when the control has no message id and nothing was added to the tables.
    SetText(defaultText);
}

void CVYXCtrlBase::RemoveStringIDs(CVYXScreenBase* screen)
{
    std::string id = GetMessageID();
    if (screen && !id.empty())
        screen->RemoveStringID(id);
}

std::string CVYXCtrlBase::GetDefaultText() const
{
    return GetDefaultTextFor(m_nType, m_nID);
}

bool CVYXCtrlBase::GetStringIDAndText(std::string& id, std::string& text) const
{
    id = GetMessageID();
    text = GetDefaultText();
    return !id.empty();
}

std::string CVYXCtrlBase::GetMessageID() const
{
    return FormatPattern(GetMessageIDPattern(), GetIndex());
}

std::string CVYXCtrlBase::GetConstantName() const
{
    return FormatPattern(GetConstantPattern(), GetIndex());
}

// The pattern formatted with the element number when it has a conversion and the number is
// meaningful; otherwise the pattern itself. The patterns come from the type table only.
std::string CVYXCtrlBase::FormatPattern(const std::string& pattern, int32_t nIndex)
{
    if (pattern.empty() || pattern.find('%') == std::string::npos || nIndex == kNoElementNumber)
        return pattern;
    char buffer[96];
    // Output is cut at 95 characters plus the terminator. "%02d" pads to two digits but does not
    // limit them: 3 gives 03, 123 gives 123.
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), static_cast<int>(nIndex));
    return buffer;
}

int32_t CVYXCtrlBase::IndexFromID(int32_t nType, int32_t nID)
{
    int32_t nBase = GetBaseIDFor(nType);
    // For a button (base 121), ID 125 gives 5. An ID below the base gives zero or less: the Next
    // button, ID 100, gives -20.
    return nBase == kNoElementNumber ? kNoElementNumber : nID - nBase + 1;
}

int32_t CVYXCtrlBase::IDFromIndex(int32_t nType, int32_t nIndex)
{
    int32_t nBase = GetBaseIDFor(nType);
    // The inverse of IndexFromID: button number 5 gives 121 + 5 - 1 = 125.
    return nBase == kNoElementNumber ? kNoElementNumber : nBase + nIndex - 1;
}

void CVYXCtrlBase::SetIndex(int32_t nIndex)
{
    int32_t nID = IDFromIndex(m_nType, nIndex);
    if (nID != kNoElementNumber)
        m_nID = nID;
}

int32_t CVYXCtrlBase::GetBaseIDFor(int32_t nType)
{
    return TypeInfo(nType).nBaseID;
}

CSize CVYXCtrlBase::GetDefaultSizeFor(int32_t nType)
{
    return TypeInfo(nType).size;
}

std::string CVYXCtrlBase::GetTypeNameFor(int32_t nType)
{
    return TypeInfo(nType).pszTypeName;
}

std::string CVYXCtrlBase::GetMessageIDPatternFor(int32_t nType)
{
    return TypeInfo(nType).pszMessagePattern;
}

std::string CVYXCtrlBase::GetConstantPatternFor(int32_t nType)
{
    return TypeInfo(nType).pszConstantPattern;
}

std::string CVYXCtrlBase::GetDefaultTextFor(int32_t nType, int32_t nID)
{
    const ControlTypeInfo& info = TypeInfo(nType);
    if (!info.pszUnnumberedText)
        return info.pszDefaultText;
    int32_t nIndex = IndexFromID(nType, nID);
    if (nIndex == kNoElementNumber)
        return info.pszUnnumberedText;
    return FormatPattern(info.pszDefaultText, nIndex);
}

bool CVYXCtrlBase::IsOnCustomScreen() const
{
    return m_pScreen && m_pScreen->m_nType == kScreenCustom;
}

bool CVYXCtrlBase::HasKind(int32_t nType)
{
    // Rows of the table have non-zero codes and kOtherType has 0, so 0 means that no row was
    // found.
    return TypeInfo(nType).nType != 0;
}

CRect CVYXCtrlBase::GetOffsetRect(CPoint offset) const
{
    return m_rcRect.Offset(m_ptOrigin).Offset(offset);
}

void CVYXCtrlBase::SetRect(const CRect& rect, CPoint offset)
{
    StoreRectAndMove(rect, rect.Offset(m_ptOrigin).Offset(offset));
}

void CVYXCtrlBase::SetWindowRect(const CRect& rect, CPoint offset)
{
    // The origin is taken off for storing and the offset for the window: with left 130, origin 100
    // and offset 20, 30 is stored and the window moves to 110.
    StoreRectAndMove(rect.OffsetBack(m_ptOrigin), rect.OffsetBack(offset));
}

// Stores the rectangle, moves a shown window to windowRect and keeps a Custom screen's layout
// record in step.
void CVYXCtrlBase::StoreRectAndMove(const CRect& rect, CRect windowRect)
{
    m_rcRect = rect;
    // A hidden control gets only its stored rectangle changed; its window is not moved.
    if (HasLiveWindow() && m_bVisible)
        GetWindow()->Move(windowRect);
    // Comes after m_rcRect is set, because the screen is handed this control to update the record
    // from.
    if (IsOnCustomScreen())
        m_pScreen->UpdateLayoutRecord(*this);
}

CRect CVYXCtrlBase::GetScreenRect() const
{
    return m_pScreen ? m_pScreen->GetScreenRect() : CRect{};
}

bool CVYXCtrlBase::ClampToScreen(CPoint offset)
{
    // Clamping to an empty rectangle would shrink the control to nothing.
    if (GetScreenRect().IsEmpty())
        return false;
    // The origin is added because the comparison with the screen rectangle includes it;
    // SetWindowRect takes it off again.
    CRect r = GetOffsetRect({0, 0});
    int32_t x = r.left, y = r.top, w = r.Width(), h = r.Height();
    bool bChanged = ClampRect(x, y, w, h);
    // Called even when nothing was clamped, so a shown window still moves to the place the offset
    // gives.
    SetWindowRect({x, y, WrapAdd(x, w), WrapAdd(y, h)}, offset);
    return bChanged;
}

// Sums are taken in 64 bits so that positions read from files cannot overflow.
bool CVYXCtrlBase::ClampRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const
{
    CRect b = GetScreenRect();
    bool bChanged = false;
    // Compares before narrowing to 32 bits, and records a change only when the value differs.
    auto set = [&bChanged](int32_t& field, int64_t value) {
        if (field != value)
            bChanged = true;
        field = static_cast<int32_t>(value);
    };
    // Left and top are corrected first, so the right and bottom tests below work with the
    // corrected position.
    if (x < b.left)
        set(x, b.left);
    if (y < b.top)
        set(y, b.top);
    // On a screen from 0 to 640, x 600 with width 90 ends at 690, so x becomes 550. With width
    // 700, x would become -60, so it is set to 0 and the width to 640.
    if (int64_t{x} + width > b.right) {
        set(x, int64_t{b.right} - width);
        if (x < b.left) {
            set(x, b.left);
            set(width, int64_t{b.right} - b.left);
        }
    }
    if (int64_t{y} + height > b.bottom) {
        set(y, int64_t{b.bottom} - height);
        if (y < b.top) {
            set(y, b.top);
            set(height, int64_t{b.bottom} - b.top);
        }
    }
    return bChanged;
}

void CVYXCtrlBase::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    // Clearing a selection is not announced; selecting posts the ID only if the host's window is
    // live.
    if (!bSelected || !m_pScreen)
        return;
    IScreenHost* host = m_pScreen->GetParentWindow();
    if (IsLiveWindow(host))
        host->PostSelectionMessage(m_nID);
}

CStyleData* CVYXCtrlBase::GetStyleData() const
{
    // Points into the screen object, so it must not be kept longer than the screen.
    return m_pScreen ? &m_pScreen->m_Style : nullptr;
}

void CVYXCtrlBase::SendCtrlMessage(CCtrlEventMessage* message)
{
    if (m_pScreen)
        m_pScreen->OnCtrlMessage(message);
}

void CVYXCtrlBase::OnTabKey(bool bBackwards, ICtrlWindow* from)
{
    if (m_pScreen)
        m_pScreen->TabToNextControl(bBackwards, from);
}

void CVYXCtrlBase::OnArrowKey(int nVirtualKey, ICtrlWindow* from)
{
    if (m_pScreen)
        m_pScreen->MoveRadioSelection(nVirtualKey, from);
}

