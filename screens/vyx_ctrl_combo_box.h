#pragma once
// The combo-box control (type 4): a drop-down list, with an edit field or without, its items, the
// default text (the item to select, or the edit text) and the session variable tied to it in the
// client. An item may hold a display text and a value joined by ";;".
//
// The item list is the state that survives the window: Create fills the window from it and
// DestroyWindow writes the window's list back into it, so items added to the live list (AddItem,
// or the default text when it was not an item) outlive the window.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/combo_box_window.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVYXCtrlComboBox : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlComboBox)
public:
    // Values take the entries of the value array from this index on.
    static constexpr size_t kFirstValueIndex = 10;

    CVYXCtrlComboBox();
    ~CVYXCtrlComboBox() override;

    // Makes controls of this kind for their type code in CControlFactory.
    static bool RegisterKind();

    // Base form, then version 1, Sorted, ShowShortcutFolders, PerUser, Variable, Lines,
    // ComboType.
    void Serialize(CArchive& ar) override;
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window at the offset rectangle, fills it with the items (their values go to the
    // value array, their positions become the items' data), selects the default text (adding it
    // as an item when missing) or the selected item number, and sizes the drop-down. The parent
    // makes the window (its window factory); false without a screen or a window.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    // Reads the window's items back into the item list, then destroys the window.
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override;
    IComboBoxWindow* GetComboBoxWindow() const;

    // The default text; the window shows it too.
    void SetText(std::string_view text) override;
    // The stored default text; with a window, the selected item's text when bFromList and an
    // item is selected, else the window text.
    std::string GetText(bool bFromList) const;
    // The base's text, then the items from their message id, session variables expanded.
    void UpdateLanguageText(const CVYXScreenBase& screen) override;
    // The base's ids and the items id (empty text).
    void AddStringIDs(CVYXScreenBase* screen) override;
    void RemoveStringIDs(CVYXScreenBase* screen) override;
    // "IDS_CTRL_COMBOBOX_%02d_ITEMS" with the element number.
    std::string GetItemsMessageID() const;

    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // One item per line (CR LF between them); the piece after the last pair is an item too, so a
    // trailing pair gives a final empty item. A sorted control sorts them byte-wise.
    void SetItemsText(std::string_view text);
    const std::vector<std::string>& GetItems() const { return m_aItems; }
    // The item values of the last Create; entries 0 to 9 are never used for values.
    const std::vector<std::string>& GetValues() const { return m_aValues; }

    bool IsSorted() const { return m_bSorted; }
    // A window that exists gets the sort style when bSorted; it is never taken away.
    void SetSorted(bool bSorted);
    // The 1-based number of the selected item, read from the window when it exists.
    int32_t GetSelIndex();
    // Selects item n (1-based) and empties the default text.
    void SetSelIndex(int32_t n);
    // The window's list: 1-based positions, -1 without a window or on failure.
    int32_t AddItem(std::string_view text);
    int32_t InsertItem(int32_t nPosition, std::string_view text); // -1 appends
    void ResetContent();
    // The window is as tall as its selection field plus that many list items plus four edges.
    void SizeDropDown(int32_t nLines);
    IScreenHost* GetParent() const { return m_pParent; }

    // The window's edit text changed: message 115 with "Text".
    void ReportEditChange(std::string_view text);
    // The window's selection changed to the 0-based position (negative: none): message 130 with
    // "CurSel" (1-based, -1 for none) and "Text" (the selected item's text, empty for none).
    void ReportSelectionChange(int32_t nIndex, std::string_view text);

    bool m_bShowShortcutFolders = false; // carried to the client
    bool m_bPerUser = true;              // carried to the client
    std::string m_strVariable;           // session variable tied to the combo box in the client
    int32_t m_nLines = 4;                // list lines shown when the list drops down
    int32_t m_nComboType = 1;            // 1 drop-down with an edit field; else list only

private:
    void FillWindow(IComboBoxWindow& window);
    void SelectDefault(IComboBoxWindow& window);
    void ReadItemsBack(const IComboBoxWindow& window);
    void SortItems();

    std::string m_strText; // the default text
    bool m_bSorted = false;
    std::vector<std::string> m_aItems;
    std::unique_ptr<IComboBoxWindow> m_pWindow;
    std::vector<std::string> m_aValues = std::vector<std::string>(kFirstValueIndex);
    int32_t m_nSelItem = 0;           // 1-based; 0 for the first item
    IScreenHost* m_pParent = nullptr; // not owned
    CHeapOptional<CQMFont> m_Font;
};
