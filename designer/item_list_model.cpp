/*
 * Keeps an editable list of records beside the screen and moves data between the two. Load fills
 * options, then rows, then instruction texts; the list commands change the rows and the screen's
 * numbers in use, and each successful one ends with a checkpoint. The records' properties reach
 * the controls through StoreItems, which Store, UndoStep and RedoStep call. Undo relies on
 * Serialize, which puts the rows and the screen's message tables into one snapshot, so both go
 * back together.
 */
#include "designer/item_list_model.h"

#include "designer/item_prop_checks.h"
#include "designer/screen_props_backup.h"
#include "foundation/archive.h"
#include "foundation/serial_object.h"
#include "project/design_doc.h"
#include "screens/element_screen_parts.h"
#include "screens/screen_element_list.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_buttons.h"
#include "screens/vyx_screen_check_boxes.h"
#include "screens/vyx_screen_radio_buttons.h"

#include <algorithm>

namespace {

// CheckOptions and StoreOptions must use the same bounds, because StoreOptions ignores the outcome
// of its own parse.
constexpr int kItemListMinColumns = 1;
constexpr int kItemListMaxColumns = 4;

} // namespace

CItemListModel::CItemListModel(CDesignDoc& doc, CVYXScreenBase* screen, const CItemListKind& kind)
    : m_doc(doc), m_pScreen(screen), m_kind(kind)
{
    m_nMaxLevels = 25;
    // The base class works on this very vector: its RemoveRows, MoveUp and MoveDown change
    // m_aRecords.
    Bind(m_aRecords);
}

SItemListPageValues CItemListModel::Start()
{
    SItemListPageValues values = Load();
    RestartHistory();
    return values;
}

void CItemListModel::RestartHistory()
{
    ClearUndo();
    ClearRedo();
    // This snapshot is the floor of the history. CanUndo needs more than one, so after a start
    // nothing can be undone; one added item makes the count 2 and allows one step back.
    SaveCheckpoint();
}

SItemListPageValues CItemListModel::Load()
{
    SItemListPageValues values;
    if (!m_pScreen)
        return values;
    // Options come before items: LoadItems compares each item with m_nDefaultSelection, which
    // LoadOptions reads from a radio button screen.
    LoadOptions(values);
    LoadItems();
    LoadInstructions(values);
    return values;
}

bool CItemListModel::Store(const SItemListPageValues& values, SItemListRefusal* refusal)
{
    if (!m_pScreen)
        return true;
    if (!CheckOptions(values, refusal))
        return false;
    StoreItems();
    StoreOptions(values);
    StoreInstructions(values);
    return true;
}

// Needs a screen; callers test m_pScreen first.
void CItemListModel::SelectCurrentLanguage()
{
    m_pScreen->GetLanguageSelector().SelectExactLanguage(&m_doc.Languages().CurrentDesign());
}

// A column without a message id shows no text.
std::string CItemListModel::GetText(const std::string& id) const
{
    if (!m_pScreen || id.empty())
        return std::string();
    // Reads from whichever language the selector holds now. It does not choose one itself, so
    // SelectCurrentLanguage has to run before it when the document's language may have changed.
    return m_pScreen->GetLanguageSelector().GetTextOrEmpty(id);
}

void CItemListModel::StoreInstructions(const SItemListPageValues& values)
{
    if (!m_pScreen)
        return;
    SelectCurrentLanguage();
    CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
    // With no current table after the selection, the texts are not written.
    if (!selector.GetCurrent())
        return;
    selector.SetText(CElementScreenParts::kTopTextID, values.m_strTop);
    selector.SetText(CElementScreenParts::kBottomTextID, values.m_strBottom);
}

void CItemListModel::LoadInstructions(SItemListPageValues& values)
{
    if (!m_pScreen)
        return;
    SelectCurrentLanguage();
    values.m_strTop = GetText(CElementScreenParts::kTopTextID);
    values.m_strBottom = GetText(CElementScreenParts::kBottomTextID);
}

void CItemListModel::LoadOptions(SItemListPageValues& values)
{
    // The screen's class decides which values are filled. A combo box or edit field screen matches
    // no branch and leaves the defaults of SItemListPageValues.
    if (auto* buttons = dynamic_cast<CVYXScreenButtons*>(m_pScreen)) {
        values.m_strHeight = std::to_string(buttons->m_nHeight);
        values.m_strWidth = std::to_string(buttons->m_nWidth);
    } else if (auto* boxes = dynamic_cast<CVYXScreenCheckBoxes*>(m_pScreen)) {
        values.m_strColumns = std::to_string(boxes->m_nCols);
        values.m_nDistribute = boxes->m_nDistribute;
    } else if (auto* radios = dynamic_cast<CVYXScreenRadioButtons*>(m_pScreen)) {
        values.m_strColumns = std::to_string(radios->m_nCols);
        values.m_nDistribute = radios->m_nDistribute;
        values.m_strVariable = radios->m_strVariable;
        m_nDefaultSelection = radios->m_nDefaultSelection;
    }
}

bool CItemListModel::CheckOptions(const SItemListPageValues& values, SItemListRefusal* refusal) const
{
    std::string message;
    int value = 0;
    // The field is set before each check, so on a refusal it names the box that failed. Height is
    // checked before width, and a bad height is reported alone.
    SItemListRefusal::EField field = SItemListRefusal::kColumns;
    bool ok = true;
    switch (Info().m_eOptions) {
    case EItemListOptions::kColumns:
    case EItemListOptions::kRadio:
        ok = ParseNumber(values.m_strColumns, kItemListMinColumns, kItemListMaxColumns, &value, &message);
        break;
    case EItemListOptions::kButtonSize:
        field = SItemListRefusal::kHeight;
        // A minimum of 1 above a maximum of 0 tells ParseNumber to check for an integer without a
        // range.
        ok = ParseNumber(values.m_strHeight, 1, 0, &value, &message);
        if (ok) {
            field = SItemListRefusal::kWidth;
            ok = ParseNumber(values.m_strWidth, 1, 0, &value, &message);
        }
        break;
    case EItemListOptions::kNone:
        break;
    }
    if (!ok && refusal) {
        refusal->m_eField = field;
        refusal->m_strMessage = message;
    }
    return ok;
}

void CItemListModel::StoreOptions(const SItemListPageValues& values)
{
    int columns = 0;
    // Store has already passed these texts through CheckOptions, so results are not tested here.
    // For kinds without columns the number is parsed but not used.
    ParseNumber(values.m_strColumns, kItemListMinColumns, kItemListMaxColumns, &columns, nullptr);
    if (auto* buttons = dynamic_cast<CVYXScreenButtons*>(m_pScreen)) {
        ParseNumber(values.m_strHeight, 1, 0, &buttons->m_nHeight, nullptr);
        ParseNumber(values.m_strWidth, 1, 0, &buttons->m_nWidth, nullptr);
    } else if (auto* boxes = dynamic_cast<CVYXScreenCheckBoxes*>(m_pScreen)) {
        boxes->m_nCols = columns;
        boxes->m_nDistribute = values.m_nDistribute;
    } else if (auto* radios = dynamic_cast<CVYXScreenRadioButtons*>(m_pScreen)) {
        radios->m_nCols = columns;
        radios->m_nDistribute = values.m_nDistribute;
        radios->m_strVariable = values.m_strVariable;
        radios->m_nDefaultSelection = m_nDefaultSelection;
    }
}

bool CItemListModel::ParseNumber(const std::string& text, int nMin, int nMax, int* value, std::string* message)
{
    int32_t parsed = 0;
    // The check returns the refusal message, and an empty one means the text was accepted. On a
    // refusal *value keeps what it had; both output pointers may be null.
    const std::string refusal = nMin <= nMax ? CItemPropChecks::CheckIntegerInRange(text, nMin, nMax, &parsed)
                                             : CItemPropChecks::CheckInteger(text, &parsed);
    if (!refusal.empty()) {
        if (message)
            *message = refusal;
        return false;
    }
    if (value)
        *value = parsed;
    return true;
}

void CItemListModel::LoadItems()
{
    m_aRecords.clear();
    CScreenElementList* elements = m_pScreen ? m_kind.Elements(*m_pScreen) : nullptr;
    if (!elements)
        return;
    if (IsRadio())
        m_DefaultList = CRadioDefaultList();
    // Rows follow the order of the screen's list in use, not the size of the numbers.
    for (int32_t number : elements->InUse()) {
        std::unique_ptr<CSerialObject> record = m_kind.NewRecord();
        if (!m_kind.ItemFromControl(*m_pScreen, number, *record))
            continue;
        m_aRecords.push_back(std::move(record));
        // The default is matched through EntryValue, not by comparing the item number itself with
        // m_nDefaultSelection.
        if (IsRadio() && m_DefaultList.FindDefaultEntry(number) >= 0 &&
            CRadioDefaultList::EntryValue(number) == m_nDefaultSelection)
            m_DefaultList.SelectDefaultEntry(m_nDefaultSelection);
    }
    if (IsRadio() && m_nDefaultSelection == CRadioDefaultList::kNone)
        m_DefaultList.SelectNone(m_nDefaultSelection);
}

void CItemListModel::StoreItems()
{
    CScreenElementList* elements = m_pScreen ? m_kind.Elements(*m_pScreen) : nullptr;
    if (!elements)
        return;
    // The old list is emptied first, then rebuilt so that slot i holds the number of row i. Rows
    // numbered 3, 0, 5 fill slots 0, 1, 2 with 3, 0, 5, which is how a changed row order reaches
    // the screen.
    m_kind.ClearElements(*m_pScreen);
    elements->SetCount(static_cast<int32_t>(m_aRecords.size()));
    for (size_t i = 0; i < m_aRecords.size(); ++i) {
        elements->SetSlot(static_cast<int32_t>(i), m_kind.NumberOf(*m_aRecords[i]));
        m_kind.ItemToControl(*m_pScreen, *m_aRecords[i]);
    }
}

int32_t CItemListModel::FindFreeNumber() const
{
    // Searching from 0 reuses gaps: with 0, 1 and 3 in use and a limit above 2, the result is 2.
    for (int32_t number = 0; number < Info().m_nLimit; ++number)
        if (IsNumberFree(number))
            return number;
    return CScreenElementList::kEmptySlot;
}

// A number outside the kind's range names no control: pasted with it, an item would be listed
// but never shown, so it counts as taken and is renumbered.
bool CItemListModel::IsNumberFree(int32_t nNumber) const
{
    if (!CScreenElementList::IsElement(nNumber, Info().m_nLimit) || !m_pScreen)
        return false;
    // The screen's list is asked, not the rows: a number whose control was missing has no row but
    // still counts as taken. Add and RemoveRecords therefore keep that list current.
    const CScreenElementList* elements = m_kind.Elements(*m_pScreen);
    return elements && !elements->IsInUse(nNumber);
}

std::vector<int32_t> CItemListModel::RowNumbers() const
{
    std::vector<int32_t> numbers;
    for (const auto& record : m_aRecords)
        numbers.push_back(m_kind.NumberOf(*record));
    return numbers;
}

int CItemListModel::Add(const ItemEditor& editor)
{
    if (!m_pScreen || GetCount() >= static_cast<size_t>(Info().m_nLimit))
        return -1;
    const int32_t number = FindFreeNumber();
    // This can happen below the limit too, when the screen uses numbers that have no row.
    if (number == CScreenElementList::kEmptySlot)
        return -1;
    std::unique_ptr<CSerialObject> record = m_kind.StartAdd(*m_pScreen, number);
    if (!record)
        return -1;
    // The dialog may store texts under the new number in several languages before it is cancelled.
    CScreenPropsBackup backup(*m_pScreen);
    if (!editor(*record, *m_pScreen)) {
        backup.Restore();
        return -1;
    }
    // The editor had the record in its hands, so the number is set again after OK. The message ids
    // are formed from the number and must follow it.
    m_kind.SetNumber(*record, number);
    m_kind.FormTextIDs(*record);
    m_aRecords.push_back(std::move(record));
    // Marks the number as used, so that the next FindFreeNumber passes over it.
    m_kind.AddElement(*m_pScreen, number);
    if (IsRadio()) {
        if (m_DefaultList.FindDefaultEntry(number) < 0)
            m_DefaultList.SelectNone(m_nDefaultSelection);
        else
            m_DefaultList.SelectDefaultEntry(m_nDefaultSelection);
    }
    // Checkpoints are taken after a change is complete, so each snapshot holds a finished state.
    SaveCheckpoint();
    return static_cast<int>(m_aRecords.size() - 1);
}

bool CItemListModel::Edit(size_t row, const ItemEditor& editor)
{
    if (!m_pScreen || row >= m_aRecords.size())
        return false;
    CScreenPropsBackup backup(*m_pScreen);
    // The editor gets a clone, so a cancel leaves the row's record untouched; the backup covers
    // what it stored in the screen.
    std::unique_ptr<CSerialObject> copy = m_kind.Clone(*m_aRecords[row]);
    if (!editor(*copy, *m_pScreen)) {
        backup.Restore();
        return false;
    }
    // The fields are copied into the existing record, which stays the same object in its row.
    CItemListKind::CopyFields(*copy, *m_aRecords[row]);
    SaveCheckpoint();
    return true;
}

size_t CItemListModel::Remove(const std::vector<size_t>& rows, int* newSelection)
{
    if (!m_pScreen)
        return 0;
    const size_t removed = RemoveRecords(rows, newSelection);
    // Without a removed row there is no checkpoint, so undo has no empty steps.
    if (removed > 0)
        SaveCheckpoint();
    return removed;
}

// The rows' records and the screen's elements they number; no undo step.
size_t CItemListModel::RemoveRecords(const std::vector<size_t>& rows, int* newSelection)
{
    std::vector<size_t> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // Only the screen's side is changed in this loop; the rows go together at the end. Erasing row
    // 1 here would turn row 3 into row 2, and the next index would name the wrong record.
    for (size_t row : sorted) {
        if (row >= m_aRecords.size())
            continue;
        const int32_t number = m_kind.NumberOf(*m_aRecords[row]);
        m_kind.RemoveElement(*m_pScreen, number);
        if (IsRadio())
            m_DefaultList.RemoveDefaultEntry(number, m_nDefaultSelection);
    }
    return RemoveRows(sorted, newSelection);
}

int CItemListModel::MoveRowUp(const std::vector<size_t>& rows)
{
    // A negative result means nothing moved, and no checkpoint is taken. A move changes only the
    // row order; numbers and controls stay as they are until StoreItems.
    const int moved = MoveUp(rows);
    if (moved >= 0)
        SaveCheckpoint();
    return moved;
}

int CItemListModel::MoveRowDown(const std::vector<size_t>& rows)
{
    const int moved = MoveDown(rows);
    if (moved >= 0)
        SaveCheckpoint();
    return moved;
}

bool CItemListModel::UndoStep()
{
    if (!m_pScreen || !CanUndo())
        return false;
    // Brings back the rows and message tables through Serialize. The default list, the controls
    // and the screen's numbers in use are not in the snapshot, so the steps below derive them from
    // the restored rows.
    Undo();
    if (IsRadio())
        m_DefaultList.RebuildDefaultList(RowNumbers(), m_nDefaultSelection);
    StoreItems();
    // Comes after the rebuild, which works with m_nDefaultSelection as well.
    WriteDefaultSelection();
    return true;
}

bool CItemListModel::RedoStep()
{
    if (!m_pScreen || !CanRedo())
        return false;
    // The same follow-up as in UndoStep, since a redo replaces the rows and tables in the same
    // way.
    Redo();
    if (IsRadio())
        m_DefaultList.RebuildDefaultList(RowNumbers(), m_nDefaultSelection);
    StoreItems();
    WriteDefaultSelection();
    return true;
}

void CItemListModel::WriteDefaultSelection()
{
    if (auto* radios = dynamic_cast<CVYXScreenRadioButtons*>(m_pScreen))
        radios->m_nDefaultSelection = m_nDefaultSelection;
}

void CItemListModel::Serialize(CArchive& ar)
{
    // Records first, then tables, in both directions. Without a screen both directions stop after
    // the records, so a stored snapshot still loads.
    CObjectListModel::Serialize(ar);
    if (!m_pScreen)
        return;
    if (ar.IsStoring()) {
        ar.WriteObjectList(m_pScreen->m_aLanguageFiles);
        return;
    }
    // The selector lets go of its table before the tables are cleared; otherwise it could refer to
    // one that no longer exists.
    m_pScreen->GetLanguageSelector().ClearCurrent();
    m_pScreen->m_aLanguageFiles.clear();
    ar.ReadObjectList(m_pScreen->m_aLanguageFiles);
    // The tables are new objects: the current language is chosen again in them.
    SelectCurrentLanguage();
}

std::string CItemListModel::GetCellText(size_t row, size_t column) const
{
    const std::vector<std::string>& columns = Info().m_aColumns;
    if (row >= m_aRecords.size() || column >= columns.size())
        return {};
    const CSerialObject& record = *m_aRecords[row];
    const std::string& name = columns[column];
    // The column's name chooses the source: the number, a variable or a message text. Item number
    // 0 is shown as 1, in line with the message ids.
    if (name == "ID")
        return CElementScreenParts::FormatID(Info().m_pszIDCell, m_kind.NumberOf(record) + 1);
    if (name == "Lua Variable" || name == "Session Variable")
        return FormatCellText(m_kind.VariableOf(record));
    return FormatCellText(GetText(m_kind.TextIDOfColumn(record, name)));
}
