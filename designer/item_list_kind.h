#pragma once
// What differs between the five item-list pages of the screen properties sheet (Buttons, Check
// Boxes, Combo Boxes, Edit Fields, Radio Buttons): the numbers and names in SItemListKindInfo, and
// the record type of an item with the screen controls it is read from and written to. One page
// model (CItemListModel) and one page window serve all five through this description.
//
// Items are numbered from 0; a control's ID is its kind's base ID plus the number, and an item's
// texts are stored under message ids formed from patterns with the number plus 1.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScreenElementList;
class CSerialObject;
class CVYXScreenBase;
class CXmlDocument;

// The options group of a page.
enum class EItemListOptions {
    kNone,       // Combo Boxes, Edit Fields
    kButtonSize, // Buttons: Height and Width
    kColumns,    // Check Boxes: columns and distribute
    kRadio,      // Radio Buttons: columns, distribute, default selection and result variable
};

struct SItemListKindInfo {
    int32_t m_nScreenType = 0;
    const char* m_pszPageClass = "";
    int32_t m_nLimit = 0; // items a screen holds
    const char* m_pszProfileSection = "";
    std::vector<std::string> m_aColumns;
    std::vector<int> m_aColumnWidths;
    const char* m_pszIDCell = "";        // the "ID" cell, formed with number + 1
    const char* m_pszGroupCaption = "";  // the list's group box
    EItemListOptions m_eOptions = EItemListOptions::kNone;
    const char* m_pszHelpTopic = "";
    const char* m_pszClipboardRoot = "";
    const char* m_pszItemElement = "";
    // Patterns of the item texts that travel with a paste, each with one two-digit conversion.
    std::vector<std::string> m_aTextPatterns;
    // Tooltips of Add, Remove, Edit, Move Up and Move Down.
    std::array<const char*, 5> m_aTooltips{};
};

class CItemListKind {
public:
    virtual ~CItemListKind() = default;

    // The kind of the screen type code, or null for a kind without an item list.
    static const CItemListKind* ForType(int32_t nScreenType);

    virtual const SItemListKindInfo& Info() const = 0;

    // A record with the type's defaults.
    virtual std::unique_ptr<CSerialObject> NewRecord() const = 0;
    virtual int32_t NumberOf(const CSerialObject& record) const = 0;
    virtual void SetNumber(CSerialObject& record, int32_t nNumber) const = 0;
    // The record's message ids formed anew for its number (a renumbered paste, a new item).
    virtual void FormTextIDs(CSerialObject& record) const = 0;
    // The record from the controls of item n; false when one it needs is missing.
    virtual bool ItemFromControl(const CVYXScreenBase& screen, int32_t nNumber, CSerialObject& record) const = 0;
    // The record's properties into its controls; nothing when one it needs is missing.
    virtual void ItemToControl(CVYXScreenBase& screen, const CSerialObject& record) const = 0;
    // The starting record of the properties dialog when item n is added; null when the screen
    // lacks a control the item needs.
    virtual std::unique_ptr<CSerialObject> StartAdd(const CVYXScreenBase& screen, int32_t nNumber) const = 0;

    // The item element as a child of the current element.
    virtual bool SaveXML(const CSerialObject& record, CXmlDocument& doc) const = 0;
    // Reads the item element at the child position.
    virtual bool LoadXML(CSerialObject& record, CXmlDocument& doc) const = 0;

    // The message id of the text a column shows ("Label", "Description"); empty for none.
    virtual std::string TextIDOfColumn(const CSerialObject& record, const std::string& column) const = 0;
    // The variable a column shows ("Lua Variable", "Session Variable"); empty for none.
    virtual std::string VariableOf(const CSerialObject& record) const = 0;

    // The screen's list of item numbers in use and its add, remove and clear calls.
    virtual CScreenElementList* Elements(CVYXScreenBase& screen) const = 0;
    virtual void AddElement(CVYXScreenBase& screen, int32_t nNumber) const = 0;
    virtual void RemoveElement(CVYXScreenBase& screen, int32_t nNumber) const = 0;
    virtual void ClearElements(CVYXScreenBase& screen) const = 0;

    // A copy of the record through its binary form.
    std::unique_ptr<CSerialObject> Clone(const CSerialObject& record) const;
    // The fields of one record into another of the same type, through the binary form.
    static void CopyFields(const CSerialObject& from, CSerialObject& to);
};

// The five kinds.
const CItemListKind& ButtonItemKind();
const CItemListKind& CheckBoxItemKind();
const CItemListKind& ComboBoxItemKind();
const CItemListKind& EditFieldItemKind();
const CItemListKind& RadioButtonItemKind();
