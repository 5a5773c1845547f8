#pragma once
// The list-box control (type 11): a plain list or a list with check boxes. Its items, with their
// selection, check state and value, live in the control; the window is filled from them when it
// is made and hands them back when it goes, so a selection made in a live window survives it.
// The item texts come from the control's message id, one item per CR LF separated line.
//
// Positions given to and returned by the item operations count from 1; -1 stands for "append",
// "all" or "the last item" as each operation says. With a window the operations act on the
// window, without one on the stored items.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/list_box_item.h"
#include "screens/vyx_ctrl_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IListBoxWindow;

class CVYXCtrlListBox : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlListBox)
public:
    CVYXCtrlListBox();
    ~CVYXCtrlListBox() override;

    // Makes list boxes for their type code in CControlFactory.
    static bool RegisterKind();

    // Binary form: the base, then version 1, Sorted, ListType, MultiSelect.
    void Serialize(CArchive& ar) override;
    // "Sorted", "ListType", "MultiSelect".
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window of the current ListType through the parent (its window factory) and fills
    // it; false without a screen or when the window cannot be made.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin, CPoint offset) override;
    // Destroys the window and releases the font; the window hands the items back itself.
    void DestroyWindow() override;
    // The window of the current ListType, or null.
    ICtrlWindow* GetWindow() const override;
    bool HasWindow() const;
    // The base operation, then the items from the message id's text, and the window refilled.
    void UpdateLanguageText(const CVYXScreenBase& screen) override;
    // The control font, made on first use.
    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // Replaces the items by the lines of the text; selection and check marks stay with positions.
    void SetItemsText(std::string_view text);
    // Fills the window from the items, emptying it first when bReset.
    void FillWindow(bool bReset);
    // An item's selection or check changed in the window: reports the item to the screen.
    void OnItemEvent(int nIndex, int32_t nMsgID);
    // Called by the window as it is destroyed: the items become the window's strings, with their
    // selection, check state and value.
    void TakeItemsFromWindow(const IListBoxWindow& window);

    bool IsSorted() const { return m_bSorted; }
    void SetSorted(bool bSorted);
    void ClearItems();
    int InsertItem(int nPosition, std::string_view text);
    int GetCount() const;
    int DeleteItem(int nPosition);
    int GetSelectedCount() const;
    void GetSelected(std::vector<uint32_t>& positions) const;
    int FindItem(int nAfter, std::string_view pattern) const;
    std::unique_ptr<CListBoxItem> GetItem(int nPosition) const;
    void SetItem(int nPosition, const CListBoxItem& item, bool bWithData);
    void SetRedraw(bool bRedraw);

    const std::vector<std::unique_ptr<CListBoxItem>>& GetItems() const { return m_aItems; }
    const std::vector<std::string>& GetValues() const { return m_aValues; }

    std::string m_strText; // the lines the items were last made from
    bool m_bSorted = false;
    bool m_bMultiSelect = false;
    int32_t m_nListType = 0; // 0 plain list, any other value list with check boxes

private:
    IListBoxWindow* LiveWindow() const;
    bool IsCheckList() const { return m_nListType != 0; }
    void ResetValues();
    // The value of an item data index, or empty outside 1 to the number of values less 1.
    std::string ValueOf(uint32_t nData) const;
    // Appends the value and returns its index, the item data that refers to it.
    uint32_t AddValue(const std::string& value);
    void SelectInWindow(IListBoxWindow& window, int nIndex, bool bSelected);
    void SortItems();
    std::unique_ptr<CListBoxItem> ItemFromWindow(const IListBoxWindow& window, int nIndex) const;

    std::vector<std::unique_ptr<CListBoxItem>> m_aItems;
    std::unique_ptr<IListBoxWindow> m_pWindow;
    bool m_bWindowIsCheckList = false; // the kind of m_pWindow
    std::vector<std::string> m_aValues;
    CHeapOptional<CQMFont> m_Font;
    bool m_bRedraw = true;
};
