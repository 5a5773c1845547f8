// The item-list pages' clipboard and commands: the selected items with every message table of the
// screen as one XML document whose root names the kind, pasted items renumbered when their number
// is taken, and which commands and buttons are available.
#include "designer/item_list_model.h"

#include "foundation/clipboard.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/serial_object.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "screens/language_text_transfer.h"
#include "screens/screen_element_list.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <new>

namespace {

// Keeps the walk over the root's children going after a reader moved the cursor.
class CItemPasteCursor {
public:
    // Reads the position once here; the destructor puts the same three values back on every way
    // out of the block, a continue included.
    explicit CItemPasteCursor(CXmlDocument& doc) : m_doc(doc) { doc.GetPosition(m_iParent, m_iCurrent, m_iChild); }
    ~CItemPasteCursor() { m_doc.SetPosition(m_iParent, m_iCurrent, m_iChild); }
    CItemPasteCursor(const CItemPasteCursor&) = delete;
    CItemPasteCursor& operator=(const CItemPasteCursor&) = delete;

private:
    CXmlDocument& m_doc;
    int m_iParent = 0;
    int m_iCurrent = 0;
    int m_iChild = 0;
};

// A negative row is turned down before the cast, since -1 would become a huge size_t.
bool IsSelectedItemRow(const std::vector<size_t>& rows, int row)
{
    return row >= 0 && std::find(rows.begin(), rows.end(), static_cast<size_t>(row)) != rows.end();
}

} // namespace

bool CItemListModel::Copy(const std::vector<size_t>& rows)
{
    if (!m_pScreen || rows.empty())
        return false;
    const std::string root = Info().m_pszClipboardRoot;
    CXmlDocument doc;
    doc.SetDocumentText("<" + root + "/>");
    doc.FindElement(root.c_str());
    // The selection may come in any order, but the items are written in list order: rows {4, 1}
    // are saved as 1, 4, and a paste keeps that order.
    std::vector<size_t> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    int written = 0;
    for (size_t row : sorted) {
        // A row past the end is skipped, and only items that were really saved are counted.
        if (row < m_aRecords.size() && m_kind.SaveXML(*m_aRecords[row], doc))
            ++written;
    }
    // With nothing saved the function leaves here, so the clipboard keeps what it held.
    if (written == 0)
        return false;
    CLanguageTextTransfer::SaveLanguages(doc, m_pScreen->m_aLanguageFiles);
    return CopyXmlToClipboard(doc);
}

bool CItemListModel::CanPaste() const
{
    // This is only a quick test for enabling the command: Paste still returns no rows when the
    // clipboard has no records for this kind's root.
    return m_pScreen && ClipboardMayHoldRecords();
}

std::vector<size_t> CItemListModel::Paste(size_t insertIndex)
{
    std::vector<size_t> pasted;
    if (!m_pScreen)
        return pasted;
    const std::optional<std::string> records = GetClipboardXmlRecords(Info().m_pszClipboardRoot);
    if (!records)
        return pasted;
    try {
        // pasted is filled by reference, so after an exception it still tells which rows went in
        // and have to come out again.
        PasteRecords(*records, insertIndex, pasted);
    } catch (const std::bad_alloc&) {
        // Items go in one at a time: those in already would be half a paste.
        RemoveRecords(pasted, nullptr);
        pasted.clear();
        NotifyPasteOutOfMemory();
    }
    return pasted;
}

// Inserts the records' items at insertIndex, each row in pasted as it goes in.
void CItemListModel::PasteRecords(const std::string& records, size_t insertIndex, std::vector<size_t>& pasted)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(records) || !doc.FindElement(Info().m_pszClipboardRoot))
        return;
    const size_t limit = static_cast<size_t>(Info().m_nLimit);
    // Keeps the insert position inside the vector: with 3 items, an insertIndex of 10 becomes 3,
    // which appends.
    size_t at = std::min(insertIndex, m_aRecords.size());
    std::vector<int> oldNumbers;
    std::vector<int> newNumbers;
    // At the limit the loop stops, and the remaining items of the clipboard are left out while
    // those already in stay.
    while (m_aRecords.size() < limit && doc.FindChildElement(Info().m_pszItemElement)) {
        std::unique_ptr<CSerialObject> record = m_kind.NewRecord();
        {
            // The inner block ends this object's life before the next FindChildElement, which must
            // go on from the item element and not from wherever LoadXML left the cursor.
            CItemPasteCursor keep(doc);
            if (!m_kind.LoadXML(*record, doc))
                continue;
        }
        const int32_t oldNumber = m_kind.NumberOf(*record);
        if (!IsNumberFree(oldNumber)) {
            const int32_t free = FindFreeNumber();
            // No number is left: this record is dropped and the items already inserted are kept.
            if (free == CScreenElementList::kEmptySlot)
                break;
            m_kind.SetNumber(*record, free);
            // Has to follow SetNumber, because the text ids are built from the number; a radio
            // button moved to number 4 gets the caption id ending in 05.
            m_kind.FormTextIDs(*record);
        }
        // Read before the record is moved into the vector, as the pointer is empty afterwards.
        const int32_t newNumber = m_kind.NumberOf(*record);
        // Both lists grow for every inserted item, renumbered or not, so the same index means the
        // same item. An item whose number 2 was taken and became 5 adds 2 here and 5 to
        // newNumbers.
        oldNumbers.push_back(oldNumber);
        newNumbers.push_back(newNumber);
        m_aRecords.insert(m_aRecords.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
        m_kind.AddElement(*m_pScreen, newNumber);
        // The new radio button must also be offered as a default; the call changes nothing when
        // its entry is already there.
        if (IsRadio())
            m_DefaultList.FindDefaultEntry(newNumber);
        // Each item goes in behind the one before, so rows already noted stay right: three items
        // inserted at 2 give {2, 3, 4}.
        pasted.push_back(at++);
    }
    if (pasted.empty())
        return;
    // The loop left the cursor among the root's children, so the root is found again from the top
    // before the texts are read.
    doc.SetPosition(0, 0, 0);
    doc.FindElement(Info().m_pszClipboardRoot);
    CLanguageTextTransfer::PasteElementTexts(doc, &m_pScreen->GetLanguageSelector(), static_cast<int>(pasted.size()),
                                             oldNumbers, newNumbers, Info().m_aTextPatterns);
    // One checkpoint after the items and their texts, so that they are recorded together.
    SaveCheckpoint();
}

bool CItemListModel::IsCommandEnabled(int command, const std::vector<size_t>& selectedRows, int focusedRow) const
{
    const size_t count = GetCount();
    const bool one = selectedRows.size() == 1;
    switch (command) {
    case kItemUndo: return CanUndo();
    case kItemRedo: return CanRedo();
    case kItemCut:
    case kItemCopy:
    case kItemRemove:
    case kItemDeselectAll: return !selectedRows.empty();
    case kItemPaste: return CanPaste();
    case kItemSelectAll: return selectedRows.size() < count;
    case kItemAdd: return count < static_cast<size_t>(Info().m_nLimit);
    // Moving takes exactly one selected row, which must also be the focused one; row 0 cannot go
    // up.
    case kItemMoveUp: return one && count > 1 && IsSelectedItemRow(selectedRows, focusedRow) && focusedRow != 0;
    case kItemMoveDown:
        // The last row cannot go down: with 4 items, row 3 gives 3 + 1 == 4.
        return one && count > 1 && IsSelectedItemRow(selectedRows, focusedRow) &&
               static_cast<size_t>(focusedRow) + 1 != count;
    case kItemProperties: return one;
    default: return false;
    }
}

// Asks IsCommandEnabled for each button, so buttons and menu commands follow the same rules.
SItemListButtonStates CItemListModel::GetButtonStates(const std::vector<size_t>& selectedRows, int focusedRow) const
{
    SItemListButtonStates states;
    states.m_bAdd = IsCommandEnabled(kItemAdd, selectedRows, focusedRow);
    states.m_bRemove = IsCommandEnabled(kItemRemove, selectedRows, focusedRow);
    states.m_bEdit = IsCommandEnabled(kItemProperties, selectedRows, focusedRow);
    states.m_bMoveUp = IsCommandEnabled(kItemMoveUp, selectedRows, focusedRow);
    states.m_bMoveDown = IsCommandEnabled(kItemMoveDown, selectedRows, focusedRow);
    return states;
}

const std::vector<SItemListMenuEntry>& CItemListModel::MenuEntries()
{
    // The key names after the tab are only display text; CommandOfKey does the mapping, so a
    // changed shortcut has to be changed in both places.
    static const std::vector<SItemListMenuEntry> entries = {
        {kItemUndo, "&Undo\tCtrl+Z"},
        {kItemRedo, "&Redo\tCtrl+Y"},
        {0, ""},
        {kItemCut, "Cu&t\tCtrl+X"},
        {kItemCopy, "&Copy\tCtrl+C"},
        {kItemPaste, "&Paste\tCtrl+V"},
        {kItemSelectAll, "&Select All\tCtrl+A"},
        {kItemDeselectAll, "&Deselect All\tCtrl+U"},
        {0, ""},
        {kItemAdd, "&Add...\tIns"},
        {kItemRemove, "R&emove\tDel"},
        {0, ""},
        {kItemMoveUp, "&Move Up\tAlt+Up"},
        {kItemMoveDown, "&Move Dow&n\tAlt+Down"},
        {0, ""},
        {kItemProperties, "Pr&operties\tCtrl+P"},
    };
    return entries;
}

// Returns 0 for a key without a command. Insert and Delete work whatever the modifiers, while the
// arrows need Alt.
int CItemListModel::CommandOfKey(int key, bool bCtrl, bool bAlt)
{
    switch (key) {
    case kKeyInsert: return kItemAdd;
    case kKeyDelete: return kItemRemove;
    case kKeyUp: return bAlt ? kItemMoveUp : 0;
    case kKeyDown: return bAlt ? kItemMoveDown : 0;
    default: break;
    }
    if (!bCtrl)
        return 0;
    switch (key) {
    // Letters are matched in upper case only, so a key passed as 'a' gives 0.
    case 'A': return kItemSelectAll;
    case 'C': return kItemCopy;
    case 'P': return kItemProperties;
    case 'U': return kItemDeselectAll;
    case 'V': return kItemPaste;
    case 'X': return kItemCut;
    case 'Y': return kItemRedo;
    case 'Z': return kItemUndo;
    default: return 0;
    }
}
