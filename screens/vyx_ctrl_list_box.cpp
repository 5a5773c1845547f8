/*
 * Keeps a list of items that moves between the control and its window. Create makes a window and
 * FillWindow copies the stored items into it; when the window is destroyed it calls
 * TakeItemsFromWindow, which rebuilds the stored items from its strings. An item's value text
 * cannot travel as a number, so m_aValues holds the texts and the window's item data holds their
 * indexes. The table must therefore outlive the window that refers to it. The item operations ask
 * LiveWindow first and fall back on m_aItems, turning positions that count from 1 into indexes
 * that count from 0.
 */
#include "screens/vyx_ctrl_list_box.h"

#include "foundation/archive.h"
#include "foundation/wildcard_match.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_message.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/language_selector.h"
#include "screens/list_box_window.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXCtrlListBox)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class EListBoxElement { kSorted, kListType, kMultiSelect };
// ReadKindField casts its field number to the enum above, so both must keep the same order:
// MultiSelect is number 2 in each.
constexpr std::string_view kListBoxElements[] = {"Sorted", "ListType", "MultiSelect"};

// Entries 0 to 9 of the value texts are never used for values, so item data 0 means "no value".
constexpr size_t kReservedValues = 10;

} // namespace

CVYXCtrlListBox::CVYXCtrlListBox() : CVYXCtrlBase(kCtrlListBox)
{
    ResetValues();
}

// The window has to go while the members are still whole. Left to member destruction, m_aValues
// would be destroyed before m_pWindow, and the window's call to TakeItemsFromWindow would read a
// dead table.
CVYXCtrlListBox::~CVYXCtrlListBox()
{
    DestroyWindow();
}

bool CVYXCtrlListBox::RegisterKind()
{
    return CControlFactory::Register(kCtrlListBox,
                                     [] { return std::make_unique<CVYXCtrlListBox>(); });
}

// The order here is the stored layout. Items, selection and values are not written by this class.
void CVYXCtrlListBox::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_bSorted, m_nListType, m_bMultiSelect);
}

std::span<const std::string_view> CVYXCtrlListBox::KindFields() const
{
    return kListBoxElements;
}

void CVYXCtrlListBox::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<EListBoxElement>(nField)) {
    case EListBoxElement::kSorted: m_bSorted = XMLChildBool(doc); break;
    case EListBoxElement::kListType: m_nListType = XMLChildInt(doc); break;
    case EListBoxElement::kMultiSelect: m_bMultiSelect = XMLChildBool(doc); break;
    }
}

bool CVYXCtrlListBox::SaveKindXML(CXmlDocument& doc) const
{
    CXmlChildRun()
        .Bool("Sorted", m_bSorted)
        .Int("ListType", m_nListType)
        .Bool("MultiSelect", m_bMultiSelect)
        .WriteTo(doc);
    return true;
}

bool CVYXCtrlListBox::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                             CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen) {
        ResetValues();
        return false;
    }
    // An old window hands its items back with their values, so the values are emptied after.
    DestroyWindow();
    // Discards the indexes used by the old window. FillWindow below enters the values of the items
    // again and gives the new window fresh indexes.
    ResetValues();
    if (!parent)
        return false;

    CListBoxWindowSpec desc;
    desc.rect = GetOffsetRect(offset);
    desc.nID = m_nID;
    desc.bCheckList = IsCheckList();
    desc.bSorted = m_bSorted;
    desc.bEnabled = m_bEnabled;
    desc.bMultiSelect = m_bMultiSelect;
    desc.bRedraw = m_bRedraw;
    desc.font = GetFont(screen);
    const CStyleData& style = screen->m_Style;
    desc.bCustomColors = style.m_bCustomColors;
    // Without custom colours the two colour members keep the defaults of the spec.
    if (style.m_bCustomColors) {
        desc.nBackgroundColor = style.m_aColors[kStyleControlBg];
        desc.nTextColor = style.m_aColors[kStyleControlText];
    }
    std::unique_ptr<IListBoxWindow> window = parent->CtrlWindows().CreateListBoxWindow(*this, desc);
    if (!window || !window->IsWindow())
        return false;
    m_pWindow = std::move(window);
    // Must be set before FillWindow: LiveWindow compares this flag with the current ListType, so a
    // stale false would hide a new check list and leave it empty.
    m_bWindowIsCheckList = desc.bCheckList;
    FillWindow(false);
    return true;
}

// The window is moved out first: as it goes it hands its strings back through
// TakeItemsFromWindow, which must not find it still installed.
void CVYXCtrlListBox::DestroyWindow()
{
    if (std::unique_ptr<IListBoxWindow> window = std::move(m_pWindow)) {
        if (window->IsWindow())
            window->Show(false);
    }
    // The window is already gone here, as the variable in the condition ends with the if
    // statement. The next GetFont makes the font again from the screen it is given.
    m_Font.reset();
}

// Setting m_nListType from 0 to 1 makes a plain window count as absent until Create builds a check
// list; going from 1 to 2 changes nothing, as both mean check boxes. DestroyWindow uses m_pWindow
// directly and so still removes a window of the wrong kind.
ICtrlWindow* CVYXCtrlListBox::GetWindow() const
{
    if (!m_pWindow || m_bWindowIsCheckList != IsCheckList())
        return nullptr;
    return m_pWindow.get();
}

bool CVYXCtrlListBox::HasWindow() const
{
    return LiveWindow() != nullptr;
}

// Adds to GetWindow the test that the window itself still exists. Callers get null in either case
// and then use the stored items or do nothing.
IListBoxWindow* CVYXCtrlListBox::LiveWindow() const
{
    if (!GetWindow() || !m_pWindow->IsWindow())
        return nullptr;
    return m_pWindow.get();
}

// Variables are expanded before the text is split, so a variable whose value contains CR LF yields
// several items.
void CVYXCtrlListBox::UpdateLanguageText(const CVYXScreenBase& screen)
{
    CVYXCtrlBase::UpdateLanguageText(screen);
    SetItemsText(screen.ExpandVariables(screen.GetLanguageSelector().GetText(GetMessageID())));
    FillWindow(true);
}

const CQMFont& CVYXCtrlListBox::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

// Selection and checks are noted as indexes before the items are dropped, because the new items
// start without them. An empty text leaves no items at all, and the noted marks are lost.
void CVYXCtrlListBox::SetItemsText(std::string_view text)
{
    std::vector<size_t> selected, checked;
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        if (m_aItems[i]->m_bSelected)
            selected.push_back(i);
        if (m_aItems[i]->m_nChecked != 0)
            checked.push_back(i);
    }
    m_aItems.clear();
    if (text.empty())
        return;
    // The piece after the last CR LF is always an item, so a trailing CR LF ends in an empty one.
    for (size_t start = 0;;) {
        size_t end = text.find("\r\n", start);
        // For the last piece end is npos, and substr cuts the oversized length at the end of the
        // text. With "A\r\nBC" the first piece is "A" (end 1), start becomes 3, and the second
        // piece is "BC".
        std::string piece(text.substr(start, end - start));
        m_aItems.push_back(std::make_unique<CListBoxItem>(std::move(piece)));
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    if (m_bSorted)
        SortItems();
    // Marks go back after sorting, so they belong to places and not to texts: if the second item
    // was selected and the new text is "b\r\na", the sorted list is "a", "b" and "b" is selected.
    // Indexes beyond a shorter list are dropped.
    for (size_t i : selected) {
        if (i < m_aItems.size())
            m_aItems[i]->m_bSelected = true;
    }
    for (size_t i : checked) {
        // Any nonzero check state comes back as 1.
        if (i < m_aItems.size())
            m_aItems[i]->m_nChecked = 1;
    }
}

// Byte-wise order (std::string compares as unsigned characters). Exchanging neighbours only when
// the first is greater until a pass changes nothing gives exactly the stable order.
void CVYXCtrlListBox::SortItems()
{
    std::stable_sort(m_aItems.begin(), m_aItems.end(), [](const auto& a, const auto& b) {
        return a->m_strText < b->m_strText;
    });
}

// Items go in at their own index, so the stored order is kept, and without bReset the window is
// expected to be empty. Each filled-in value takes a new entry in m_aValues, even if the same text
// was entered before.
void CVYXCtrlListBox::FillWindow(bool bReset)
{
    IListBoxWindow* window = LiveWindow();
    if (!window)
        return;
    if (bReset)
        window->ResetContent();
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        const CListBoxItem& item = *m_aItems[i];
        int nIndex = static_cast<int>(i);
        window->InsertString(nIndex, item.m_strText);
        window->SetItemData(nIndex, item.m_strData.empty() ? 0 : AddValue(item.m_strData));
        SelectInWindow(*window, nIndex, item.m_bSelected);
        if (m_bWindowIsCheckList)
            window->SetCheck(nIndex, item.m_nChecked);
    }
    window->UpdateHorizontalExtent();
}

// Multiple selection sets the string's own state; single selection only ever selects.
void CVYXCtrlListBox::SelectInWindow(IListBoxWindow& window, int nIndex, bool bSelected)
{
    if (m_bMultiSelect)
        window.SetSel(nIndex, bSelected);
    else if (bSelected)
        window.SetCurSel(nIndex);
}

// Index goes out as the window counts it, from 0, unlike the positions of the item operations. The
// check state is asked for only in a check list; a plain list reports false.
void CVYXCtrlListBox::OnItemEvent(int nIndex, int32_t nMsgID)
{
    IListBoxWindow* window = LiveWindow();
    if (!window || !m_pScreen)
        return;
    CCtrlEventMessage message(m_nID, nMsgID);
    message.AddNumberProperty("Index", nIndex);
    message.AddProperty(kCtrlPropString, "Text", window->GetText(nIndex));
    message.AddBoolProperty("Selected", window->GetSel(nIndex));
    message.AddBoolProperty("Checked", m_bWindowIsCheckList && window->GetCheck(nIndex) > 0);
    SendCtrlMessage(&message);
}

// The window is passed in because m_pWindow is already null when DestroyWindow lets it go.
// m_aValues must still hold the entries its item data points to.
void CVYXCtrlListBox::TakeItemsFromWindow(const IListBoxWindow& window)
{
    m_aItems.clear();
    int nCount = window.GetCount();
    for (int i = 0; i < nCount; ++i)
        m_aItems.push_back(ItemFromWindow(window, i));
}

std::unique_ptr<CListBoxItem> CVYXCtrlListBox::ItemFromWindow(const IListBoxWindow& window,
                                                              int nIndex) const
{
    auto item = std::make_unique<CListBoxItem>(window.GetText(nIndex));
    item->m_bSelected = window.GetSel(nIndex);
    item->m_nChecked = window.GetCheck(nIndex);
    item->m_strData = ValueOf(window.GetItemData(nIndex));
    return item;
}

void CVYXCtrlListBox::ResetValues()
{
    m_aValues.assign(kReservedValues, std::string());
}

// Index 0 and anything past the end give an empty text; 1 to 9 reach the reserved entries, which
// are empty too.
std::string CVYXCtrlListBox::ValueOf(uint32_t nData) const
{
    if (nData < 1 || nData >= m_aValues.size())
        return std::string();
    return m_aValues[nData];
}

// After ResetValues the table has 10 entries, so the first value gets index 10 and the next 11.
// Entries stay until the next reset, which keeps earlier indexes valid.
uint32_t CVYXCtrlListBox::AddValue(const std::string& value)
{
    m_aValues.push_back(value);
    return static_cast<uint32_t>(m_aValues.size() - 1);
}

void CVYXCtrlListBox::SetSorted(bool bSorted)
{
    m_bSorted = bSorted;
    if (IListBoxWindow* window = LiveWindow())
        window->AddSortStyle();
}

void CVYXCtrlListBox::ClearItems()
{
    IListBoxWindow* window = LiveWindow();
    if (!window)
        return;
    window->ResetContent();
    m_aItems.clear();
}

// Returns the new item's position, or -1 when refused; position 0 is refused. Without a window, 3
// stored items accept positions 1 to 3, and a fourth is added only with -1. With a window the
// upper limit is left to the window.
int CVYXCtrlListBox::InsertItem(int nPosition, std::string_view text)
{
    if (nPosition != -1 && nPosition < 1)
        return -1;
    if (IListBoxWindow* window = LiveWindow()) {
        int nIndex = window->InsertString(nPosition == -1 ? -1 : nPosition - 1, text);
        return nIndex < 0 ? -1 : nIndex + 1;
    }
    auto item = std::make_unique<CListBoxItem>(std::string(text));
    if (nPosition == -1) {
        m_aItems.push_back(std::move(item));
        return static_cast<int>(m_aItems.size());
    }
    if (static_cast<size_t>(nPosition) > m_aItems.size())
        return -1;
    m_aItems.insert(m_aItems.begin() + (nPosition - 1), std::move(item));
    return nPosition;
}

int CVYXCtrlListBox::GetCount() const
{
    if (IListBoxWindow* window = LiveWindow())
        return window->GetCount();
    return static_cast<int>(m_aItems.size());
}

// With -1 everything is deleted and the result is 0. For a single stored item the result is the
// number of items left, so deleting one of three returns 2.
int CVYXCtrlListBox::DeleteItem(int nPosition)
{
    if (IListBoxWindow* window = LiveWindow()) {
        if (nPosition != -1)
            return nPosition < 1 ? -1 : window->DeleteString(nPosition - 1);
        // A window that refuses to delete would otherwise keep this loop going.
        while (window->GetCount() > 0 && window->DeleteString(0) >= 0) {
        }
        return 0;
    }
    if (nPosition == -1) {
        m_aItems.clear();
        return 0;
    }
    if (nPosition < 1 || static_cast<size_t>(nPosition) > m_aItems.size())
        return -1;
    m_aItems.erase(m_aItems.begin() + (nPosition - 1));
    return static_cast<int>(m_aItems.size());
}

int CVYXCtrlListBox::GetSelectedCount() const
{
    std::vector<uint32_t> positions;
    GetSelected(positions);
    return static_cast<int>(positions.size());
}

// Appends to the vector without emptying it, so the caller passes an empty one to get just this
// list's positions.
void CVYXCtrlListBox::GetSelected(std::vector<uint32_t>& positions) const
{
    IListBoxWindow* window = LiveWindow();
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        bool bSelected = window ? window->GetSel(i) : m_aItems[i]->m_bSelected;
        if (bSelected)
            positions.push_back(static_cast<uint32_t>(i + 1));
    }
}

// A position counted from 1 is also the index of the item after it, so nAfter 2 starts at index 2,
// the third item, and passing the last hit continues the search. Both -1 and 0 start at the top;
// nAfter equal to the count finds nothing.
int CVYXCtrlListBox::FindItem(int nAfter, std::string_view pattern) const
{
    int nCount = GetCount();
    int nStart = nAfter == -1 ? 0 : nAfter;
    if (nStart < 0 || nStart > nCount)
        return -1;
    IListBoxWindow* window = LiveWindow();
    for (int i = nStart; i < nCount; ++i) {
        std::string text = window ? window->GetText(i) : m_aItems[i]->m_strText;
        if (WildcardMatch(text, pattern))
            return i + 1;
    }
    return -1;
}

// Returns a copy, so changes to it reach the list only through SetItem. An invalid position, or -1
// on an empty list, gives a default item and never null.
std::unique_ptr<CListBoxItem> CVYXCtrlListBox::GetItem(int nPosition) const
{
    int nCount = GetCount();
    int nIndex = nPosition == -1 ? nCount - 1 : nPosition - 1;
    if (nIndex < 0 || nIndex >= nCount)
        return std::make_unique<CListBoxItem>();
    if (IListBoxWindow* window = LiveWindow())
        return ItemFromWindow(*window, nIndex);
    return std::make_unique<CListBoxItem>(*m_aItems[nIndex]);
}

void CVYXCtrlListBox::SetItem(int nPosition, const CListBoxItem& item, bool bWithData)
{
    int nCount = GetCount();
    int nIndex = nPosition == -1 ? nCount - 1 : nPosition - 1;
    if (nIndex < 0 || nIndex >= nCount)
        return;
    IListBoxWindow* window = LiveWindow();
    if (!window) {
        *m_aItems[nIndex] = item;
        return;
    }
    window->DeleteString(nIndex);
    window->InsertString(nIndex, item.m_strText);
    // In single selection an unselected item clears the selection only when the window reports
    // this index as selected, so a selection elsewhere stays.
    if (m_bMultiSelect)
        window->SetSel(nIndex, item.m_bSelected);
    else if (item.m_bSelected)
        window->SetCurSel(nIndex);
    else if (window->GetSel(nIndex))
        window->SetCurSel(-1);
    if (m_bWindowIsCheckList)
        window->SetCheck(nIndex, item.m_nChecked);
    if (bWithData)
        window->SetItemData(nIndex, AddValue(item.m_strData));
}

// The flag is kept even without a window, and Create passes it on to the next one. Turning redraw
// back on repaints at once to show what changed meanwhile.
void CVYXCtrlListBox::SetRedraw(bool bRedraw)
{
    m_bRedraw = bRedraw;
    IListBoxWindow* window = LiveWindow();
    if (!window)
        return;
    window->SetRedraw(bRedraw);
    if (bRedraw)
        window->RedrawNow();
}
