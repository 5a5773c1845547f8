#pragma once
// The window-free half of an item-list page of the screen properties sheet (Buttons, Check Boxes,
// Combo Boxes, Edit Fields, Radio Buttons): one record per listed item, in row order, read from and
// written to the screen's item controls; add, edit, remove, move, copy, cut and paste with
// snapshot undo; the page's options; the instruction texts. The screen is edited in place, as
// the sheet keeps its own copy for Cancel.
//
// Every snapshot holds the records and the screen's message tables in every language, so undo
// takes back the texts an edit stored too. Texts are read and written in the document's current
// language; a message the table lacks shows as an empty text.
#include "designer/item_list_kind.h"
#include "designer/radio_default_list.h"
#include "foundation/object_list_model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDesignDoc;
class CSerialObject;
class CVYXScreenBase;

// What the page's controls show besides the rows: typed numbers stay texts until a store checks
// them.
struct SItemListPageValues {
    std::string m_strTop;
    std::string m_strBottom;
    std::string m_strColumns = "1";
    int m_nDistribute = 0; // 0 "&Vertical", 1 "&Horizontal"
    std::string m_strHeight = "16";
    std::string m_strWidth = "16";
    std::string m_strVariable; // the Radio Buttons page's result variable
};

// Why a store was refused: the box to focus and the message ("Notice").
struct SItemListRefusal {
    enum EField { kColumns, kHeight, kWidth };
    EField m_eField = kColumns;
    std::string m_strMessage;
};

// The commands of the list's context menu and keys.
enum EItemListCommand : int {
    kItemUndo = 32906,
    kItemRedo = 32907,
    kItemCut = 33055,
    kItemCopy = 33056,
    kItemPaste = 33057,
    kItemSelectAll = 33058,
    kItemDeselectAll = 33059,
    kItemAdd = 33060,
    kItemRemove = 33061,
    kItemMoveUp = 33062,
    kItemMoveDown = 33063,
    kItemProperties = 33064,
};

struct SItemListMenuEntry {
    int m_nCommand = 0; // 0: a separator
    const char* m_pszCaption = "";
};

struct SItemListButtonStates {
    bool m_bAdd = false;
    bool m_bRemove = false;
    bool m_bEdit = false;
    bool m_bMoveUp = false;
    bool m_bMoveDown = false;
};

class CItemListModel : public CObjectListModel {
public:
    // Runs the item's properties dialog on the record (a copy) for the screen; true for OK.
    using ItemEditor = std::function<bool(CSerialObject& record, CVYXScreenBase& screen)>;
    // The keys the list answers besides letters with Ctrl.
    enum EKey { kKeyInsert = -1, kKeyDelete = -2, kKeyUp = -3, kKeyDown = -4 };

    CItemListModel(CDesignDoc& doc, CVYXScreenBase* screen, const CItemListKind& kind);

    const CItemListKind& GetKind() const { return m_kind; }
    const SItemListKindInfo& Info() const { return m_kind.Info(); }
    CVYXScreenBase* GetScreen() const { return m_pScreen; }
    std::vector<std::unique_ptr<CSerialObject>>& GetRecords() { return m_aRecords; }

    // The page's start: the values from the screen, the rows, and the undo history begun anew
    // with one snapshot.
    SItemListPageValues Start();
    // The undo history begun anew from the screen as it is: other pages of the sheet changed it,
    // and no undo here may bring back what they changed.
    void RestartHistory();
    // The values and rows from the screen, in the document's current language.
    SItemListPageValues Load();
    // Checks the typed numbers first: a refused one stops the store before anything is written.
    // Then the rows into the screen, the options, the instruction texts.
    bool Store(const SItemListPageValues& values, SItemListRefusal* refusal);
    // Only the instruction texts, in the document's current language: the page keeps what it
    // shows before a dialog may change that language.
    void StoreInstructions(const SItemListPageValues& values);
    // The instruction texts in the document's current language.
    void LoadInstructions(SItemListPageValues& values);

    // The rows from the screen's numbers in use; a number whose control is missing is skipped.
    void LoadItems();
    // The rows' numbers become the screen's list in use, each record into its controls (a record
    // whose control is missing keeps its number only).
    void StoreItems();
    // The lowest number the screen does not use, or -99.
    int32_t FindFreeNumber() const;
    // False for -99, a number in use and one outside the kind's range.
    bool IsNumberFree(int32_t nNumber) const;

    // The new item's row, or -1 (no free number, no control for it, the dialog cancelled: what
    // the dialog stored in the screen is taken back then).
    int Add(const ItemEditor& editor);
    // With the row's record; Cancel takes back everything the dialog stored. True for OK.
    bool Edit(size_t row, const ItemEditor& editor);
    // The rows removed; *newSelection as CObjectListModel::RemoveRows.
    size_t Remove(const std::vector<size_t>& rows, int* newSelection);
    int MoveRowUp(const std::vector<size_t>& rows);
    int MoveRowDown(const std::vector<size_t>& rows);
    bool UndoStep();
    bool RedoStep();
    bool CanUndo() const { return GetUndoCount() > 1; }
    bool CanRedo() const { return GetRedoCount() > 0; }

    // The selected rows on the clipboard; false when nothing was written.
    bool Copy(const std::vector<size_t>& rows);
    bool CanPaste() const;
    // The pasted rows, inserted from the index on; empty when nothing pasted. Out of memory part
    // way, the paste is taken back whole, with a message.
    std::vector<size_t> Paste(size_t insertIndex);

    std::string GetCellText(size_t row, size_t column) const;

    bool IsCommandEnabled(int command, const std::vector<size_t>& selectedRows, int focusedRow) const;
    SItemListButtonStates GetButtonStates(const std::vector<size_t>& selectedRows, int focusedRow) const;
    static const std::vector<SItemListMenuEntry>& MenuEntries();
    // The command of a key (an EKey, or an upper-case letter), or 0.
    static int CommandOfKey(int key, bool bCtrl, bool bAlt);

    // The Radio Buttons page's default selection.
    const CRadioDefaultList& GetDefaultList() const { return m_DefaultList; }
    int32_t GetDefaultSelection() const { return m_nDefaultSelection; }
    void OnDefaultSelChange(int index) { m_DefaultList.OnDefaultSelChange(index, m_nDefaultSelection); }

    // Checks a typed whole number between min and max (no range when min > max).
    static bool ParseNumber(const std::string& text, int nMin, int nMax, int* value, std::string* message);

    void Serialize(CArchive& ar) override;

private:
    size_t RemoveRecords(const std::vector<size_t>& rows, int* newSelection);
    void PasteRecords(const std::string& records, size_t insertIndex, std::vector<size_t>& pasted);
    bool IsRadio() const { return Info().m_eOptions == EItemListOptions::kRadio; }
    void SelectCurrentLanguage();
    std::string GetText(const std::string& id) const;
    void LoadOptions(SItemListPageValues& values);
    void StoreOptions(const SItemListPageValues& values);
    bool CheckOptions(const SItemListPageValues& values, SItemListRefusal* refusal) const;
    std::vector<int32_t> RowNumbers() const;
    void ReadDefaultSelection();
    void WriteDefaultSelection();

    CDesignDoc& m_doc;
    CVYXScreenBase* m_pScreen;
    const CItemListKind& m_kind;
    std::vector<std::unique_ptr<CSerialObject>> m_aRecords;
    CRadioDefaultList m_DefaultList;
    int32_t m_nDefaultSelection = CRadioDefaultList::kNone;
};
