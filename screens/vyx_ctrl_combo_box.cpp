/*
 * Moves a combo box's items between a stored list and a live window. SetItemsText splits language
 * text into m_aItems; Create hands these to FillWindow, which parts display text from value, and
 * DestroyWindow uses ReadItemsBack to join them again. The two halves meet through m_aValues,
 * whose indexes are kept as item data, so that array must stay unchanged for as long as the window
 * that refers to it. Positions are 0-based in the window and 1-based in this class's own item
 * methods.
 */
#include "screens/vyx_ctrl_combo_box.h"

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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

RV_IMPLEMENT_SERIAL(CVYXCtrlComboBox)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class EComboBoxElement {
    kSorted,
    kShowShortcutFolders,
    kPerUser,
    kVariable,
    kLines,
    kComboType
};
// Indexed by EComboBoxElement: ReadKindField casts the position back to the enum, so a name
// inserted in one list needs its partner at the same place in the other.
constexpr std::string_view kComboBoxElements[] = {
    "Sorted", "ShowShortcutFolders", "PerUser", "Variable", "Lines", "ComboType"};

constexpr std::string_view kValueSeparator = ";;";
constexpr std::string_view kLineBreak = "\r\n";

} // namespace

CVYXCtrlComboBox::CVYXCtrlComboBox() : CVYXCtrlBase(kCtrlComboBox) {}

CVYXCtrlComboBox::~CVYXCtrlComboBox()
{
    DestroyWindow();
}

bool CVYXCtrlComboBox::RegisterKind()
{
    return CControlFactory::Register(kCtrlComboBox,
                                     [] { return std::make_unique<CVYXCtrlComboBox>(); });
}

void CVYXCtrlComboBox::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    // The order of these fields is the archive format. Items and default text are not among them;
    // the items are rebuilt from their language string by UpdateLanguageText.
    ar.Exchange(m_bSorted, m_bShowShortcutFolders, m_bPerUser, m_strVariable, m_nLines,
                m_nComboType);
}

std::span<const std::string_view> CVYXCtrlComboBox::KindFields() const
{
    return kComboBoxElements;
}

void CVYXCtrlComboBox::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<EComboBoxElement>(nField)) {
    case EComboBoxElement::kSorted: m_bSorted = XMLChildBool(doc); break;
    case EComboBoxElement::kShowShortcutFolders: m_bShowShortcutFolders = XMLChildBool(doc); break;
    case EComboBoxElement::kPerUser: m_bPerUser = XMLChildBool(doc); break;
    case EComboBoxElement::kVariable: doc.GetChildText(m_strVariable); break;
    case EComboBoxElement::kLines: m_nLines = XMLChildInt(doc); break;
    case EComboBoxElement::kComboType: m_nComboType = XMLChildInt(doc); break;
    }
}

bool CVYXCtrlComboBox::SaveKindXML(CXmlDocument& doc) const
{
    return CXmlChildRun()
        .Bool("Sorted", m_bSorted)
        .Bool("ShowShortcutFolders", m_bShowShortcutFolders)
        .Bool("PerUser", m_bPerUser)
        .Text("Variable", m_strVariable)
        .Int("Lines", m_nLines)
        .Int("ComboType", m_nComboType)
        .WriteTo(doc);
}

bool CVYXCtrlComboBox::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                              CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen)
        return false;
    m_pParent = parent;
    // The old window reads its items back with the values they were made with; only then do
    // the values start afresh.
    DestroyWindow();
    // Ten empty entries come first, so the first value pushed gets index 10. Starting again for
    // each window also keeps values of earlier windows from piling up.
    m_aValues.assign(kFirstValueIndex, std::string());
    CComboBoxWindowSpec desc;
    desc.rect = GetOffsetRect(offset);
    desc.nCtrlID = m_nID;
    // With CBS_SORT the window orders its own list, so an item may land at another position than
    // its place in m_aItems.
    desc.dwStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | (m_bSorted ? CBS_SORT : 0u) |
                   (m_nComboType == 1 ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    desc.font = GetFont(screen);
    const CStyleData& style = screen->m_Style;
    if (style.m_bCustomColors)
        desc.colors = CComboBoxWindowColors{style.m_aColors[kStyleControlBg],
                                            style.m_aColors[kStyleControlText]};
    if (parent)
        m_pWindow = parent->CtrlWindows().CreateComboBoxWindow(*this, desc);
    if (!m_pWindow) {
        DestroyWindow();
        return false;
    }
    SetEnabled(m_bEnabled);
    // The list must be filled before SelectDefault searches it, and SizeDropDown measures the live
    // window, so these steps need m_pWindow in place.
    FillWindow(*m_pWindow);
    SelectDefault(*m_pWindow);
    SizeDropDown(m_nLines);
    m_pWindow->RemoveTextLimit();
    return true;
}

// Each item's display text goes into the list; a value after ";;" goes to the value array, and
// its index there becomes the item's data (0 for an item without a value).
void CVYXCtrlComboBox::FillWindow(IComboBoxWindow& window)
{
    for (const std::string& item : m_aItems) {
        // Only the first separator splits: "A;;B;;C" shows "A" and has the value "B;;C", which
        // ReadItemsBack joins to the same string.
        size_t separator = item.find(kValueSeparator);
        uint32_t nData = 0;
        if (separator != std::string::npos) {
            // Taken before the push, so it is the index the value is about to get: 10 for the
            // first one, 11 for the next.
            nData = static_cast<uint32_t>(m_aValues.size());
            m_aValues.push_back(item.substr(separator + kValueSeparator.size()));
        }
        // Without a separator the length is npos and the whole item is shown. The returned
        // position, not the loop count, must be used for the data, because a sorted window may
        // place the item elsewhere.
        int32_t nIndex = window.AddString(std::string_view(item).substr(0, separator));
        if (nIndex >= 0)
            window.SetItemData(nIndex, nData);
    }
}

// The default text, added as an item when the list lacks it; without one, the selected item
// number (the first item for 0).
void CVYXCtrlComboBox::SelectDefault(IComboBoxWindow& window)
{
    if (m_strText.empty()) {
        // Turns the 1-based number into a window position: 3 selects position 2, while 0, 1 and
        // negative numbers select position 0.
        window.SetCurSel(m_nSelItem < 1 ? 0 : m_nSelItem - 1);
        return;
    }
    int32_t nIndex = window.FindStringExact(m_strText);
    if (nIndex < 0)
        nIndex = window.AddString(m_strText);
    // -1 leaves nothing selected when the text could be neither found nor added.
    window.SetCurSel(nIndex < 0 ? -1 : nIndex);
}

void CVYXCtrlComboBox::DestroyWindow()
{
    // Without a live window there is no list to read, and m_aItems keeps what it had.
    if (m_pWindow && m_pWindow->IsWindow()) {
        ReadItemsBack(*m_pWindow);
        m_pWindow->Show(false);
    }
    m_pWindow.reset();
    m_Font.reset();
}

// Item data outside 1 to the value array's last index means the item has no value.
void CVYXCtrlComboBox::ReadItemsBack(const IComboBoxWindow& window)
{
    // The stored list is replaced as a whole and takes the window's order, which for a sorted
    // window is the sorted one.
    m_aItems.clear();
    int32_t nCount = window.GetCount();
    for (int32_t i = 0; i < nCount; ++i) {
        std::string item = window.GetLBText(i);
        uint32_t nData = window.GetItemData(i);
        // With two values the array has 12 entries, so data 10 and 11 get their value back and
        // data 0 leaves the text alone. An item stored as "Red;;" has an empty value at a real
        // index and so returns as "Red;;".
        if (nData >= 1 && nData < m_aValues.size()) {
            item += kValueSeparator;
            item += m_aValues[nData];
        }
        m_aItems.push_back(std::move(item));
    }
}

ICtrlWindow* CVYXCtrlComboBox::GetWindow() const
{
    return GetComboBoxWindow();
}

IComboBoxWindow* CVYXCtrlComboBox::GetComboBoxWindow() const
{
    return LiveWindowOf(m_pWindow);
}

void CVYXCtrlComboBox::SetText(std::string_view text)
{
    m_strText = text;
    if (IComboBoxWindow* window = GetComboBoxWindow())
        window->SetWindowText(text);
}

std::string CVYXCtrlComboBox::GetText(bool bFromList) const
{
    IComboBoxWindow* window = GetComboBoxWindow();
    if (!window)
        return m_strText;
    int32_t nSel = window->GetCurSel();
    if (bFromList && nSel >= 0)
        return window->GetLBText(nSel);
    return window->GetWindowText();
}

void CVYXCtrlComboBox::UpdateLanguageText(const CVYXScreenBase& screen)
{
    CVYXCtrlBase::UpdateLanguageText(screen);
    // Only the stored list changes here. A live window keeps its old items, and DestroyWindow
    // would write those over the new list, so new text takes hold when it is set while no window
    // exists.
    SetItemsText(screen.ExpandVariables(screen.GetLanguageSelector().GetText(GetItemsMessageID())));
}

void CVYXCtrlComboBox::AddStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::AddStringIDs(screen);
    if (screen)
        screen->AddStringID(GetItemsMessageID(), "");
}

void CVYXCtrlComboBox::RemoveStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::RemoveStringIDs(screen);
    if (screen)
        screen->RemoveStringID(GetItemsMessageID());
}

std::string CVYXCtrlComboBox::GetItemsMessageID() const
{
    char id[64];
    // Adding, removing and looking up the string all build the id here, so they agree only while
    // the element number stays the same; number 3 gives "IDS_CTRL_COMBOBOX_03_ITEMS".
    std::snprintf(id, sizeof id, "IDS_CTRL_COMBOBOX_%02d_ITEMS", static_cast<int>(GetIndex()));
    return id;
}

const CQMFont& CVYXCtrlComboBox::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

void CVYXCtrlComboBox::SetItemsText(std::string_view text)
{
    m_aItems.clear();
    // Empty text means no items at all; without this test the last step would add one empty item.
    if (!text.empty()) {
        size_t start = 0;
        for (size_t end = text.find(kLineBreak); end != std::string_view::npos;
             end = text.find(kLineBreak, start)) {
            // For "A\r\nBC" the break is found at 1, "A" is stored and start becomes 3; the next
            // search fails and "BC" is added after the loop.
            m_aItems.emplace_back(text.substr(start, end - start));
            start = end + kLineBreak.size();
        }
        m_aItems.emplace_back(text.substr(start));
    }
    if (m_bSorted)
        SortItems();
}

// Ascending by bytes compared as unsigned characters; equal items keep their order. This is the
// order of repeated neighbour exchanges, reached without their quadratic time on long lists.
void CVYXCtrlComboBox::SortItems()
{
    // The whole stored string is compared, including any value after ";;". Byte order puts "Zoo"
    // before "apple", which may differ from the order a sorted window uses.
    std::stable_sort(m_aItems.begin(), m_aItems.end());
}

void CVYXCtrlComboBox::SetSorted(bool bSorted)
{
    // The stored items are not reordered now; SetItemsText sorts them when it next runs, and
    // Create gives the next window the sort style.
    m_bSorted = bSorted;
    IComboBoxWindow* window = GetComboBoxWindow();
    if (window && bSorted)
        window->AddSortStyle();
}

int32_t CVYXCtrlComboBox::GetSelIndex()
{
    // With nothing selected the window's -1 becomes 0, which SelectDefault later treats as the
    // first item.
    if (IComboBoxWindow* window = GetComboBoxWindow())
        m_nSelItem = window->GetCurSel() + 1;
    return m_nSelItem;
}

void CVYXCtrlComboBox::SetSelIndex(int32_t n)
{
    m_nSelItem = n;
    // SelectDefault prefers the default text over the number, so text left here would make the
    // next Create ignore n.
    m_strText.clear();
    // Values below 1 pass through unchanged, so -1 clears the selection and 0 selects the first
    // item, just as 1 does.
    if (IComboBoxWindow* window = GetComboBoxWindow())
        window->SetCurSel(n < 1 ? n : n - 1);
}

int32_t CVYXCtrlComboBox::AddItem(std::string_view text)
{
    IComboBoxWindow* window = GetComboBoxWindow();
    if (!window)
        return -1;
    // The text goes in unsplit, so a ";;" in it is shown until the item has been read back and a
    // later Create fills a new window from it.
    int32_t nIndex = window->AddString(text);
    return nIndex < 0 ? -1 : nIndex + 1;
}

int32_t CVYXCtrlComboBox::InsertItem(int32_t nPosition, std::string_view text)
{
    IComboBoxWindow* window = GetComboBoxWindow();
    if (!window)
        return -1;
    // -1 must pass unchanged because it asks for appending; any other position moves down by one,
    // so 1 inserts at the top.
    int32_t nIndex = window->InsertString(nPosition == -1 ? -1 : nPosition - 1, text);
    return nIndex < 0 ? -1 : nIndex + 1;
}

void CVYXCtrlComboBox::ResetContent()
{
    // Values stay in m_aValues, and m_aItems is emptied only once DestroyWindow reads back the
    // empty list.
    if (IComboBoxWindow* window = GetComboBoxWindow())
        window->ResetContent();
}

void CVYXCtrlComboBox::SizeDropDown(int32_t nLines)
{
    // Item height -1 asks for the selection field and 0 for a list item. A field of 20, items of
    // 16 and 4 lines give 20 + 64 = 84, plus the four edges.
    IComboBoxWindow* window = GetComboBoxWindow();
    if (!window)
        return;
    // Lines comes from files; the sum is taken wide and kept within a window's reach.
    int64_t nHeight = int64_t{window->GetItemHeight(-1)} +
                      int64_t{nLines} * window->GetItemHeight(0) + 4 * kSystemEdgeHeight;
    // A negative line count can push the sum below zero, which becomes 0; a huge one stops at the
    // largest int32_t, so the cast below cannot overflow.
    nHeight = std::clamp<int64_t>(nHeight, 0, std::numeric_limits<int32_t>::max());
    window->SetSize({window->GetClientWidth(), static_cast<int32_t>(nHeight)});
}

void CVYXCtrlComboBox::ReportEditChange(std::string_view text)
{
    CCtrlEventReport(*this, kCtrlMsgTextChanged).Text("Text", text).Send();
}

void CVYXCtrlComboBox::ReportSelectionChange(int32_t nIndex, std::string_view text)
{
    // No selection is sent as -1, whereas GetSelIndex returns 0 for it. The report leaves
    // m_nSelItem alone; GetSelIndex refreshes that from the window.
    CCtrlEventReport(*this, kCtrlMsgSelectionChanged)
        .Number("CurSel", nIndex < 0 ? -1 : nIndex + 1)
        .Text("Text", nIndex < 0 ? std::string_view() : text)
        .Send();
}
