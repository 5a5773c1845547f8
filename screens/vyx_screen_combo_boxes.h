#pragma once
// The Combo Boxes screen (type 140): up to four drop-down lists, each with a label above it,
// between a top and a bottom instruction text, above the navigation buttons. Each combo box is
// tied to a variable and takes its item list and default text from the message tables.
//
// Reset makes a fixed set of controls, all rows hidden: the top text (203), for element n (0 to
// 3) the label 211 + n and the combo box 502 + n, and the bottom text (204). The screen designer
// keeps the list of element numbers in use (AddComboBox, ClearComboBoxes, RemoveComboBox); the
// layout places those rows, in list order.
#include "screens/vyx_screen_element_list_base.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CVYXCtrlComboBox;
class CVYXCtrlStaticText;

// The message ids of one combo-box element.
struct CComboBoxIDs {
    std::string strLabel;       // the label's text
    std::string strDefaultText; // the combo box's default text
    std::string strItems;       // the combo box's items, one per line
};

class CVYXScreenComboBoxes : public CVYXScreenElementListBase {
    RV_DECLARE_SERIAL(CVYXScreenComboBoxes)
public:
    static constexpr int32_t kMaxComboBoxes = 4;
    static constexpr int32_t kFirstComboBoxID = 502;

    explicit CVYXScreenComboBoxes(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's form, then version 1, NumComboBoxes and that many element numbers.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset; no element in use; then the controls.
    void Reset() override;
    // The navigation base's layout, then the rows in use (label above combo box), their texts,
    // items and tab order, and the instruction texts. Rows whose combo box ends below the
    // control area are hidden, and so is the bottom text then; when no row is visible the first
    // row's label takes the room below the top text.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The base's texts, the two instruction texts and each element's label, default text and
    // items.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NumComboBoxes" and "ComboBox0" ... for each slot in use.
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // The three ids of each element not in use leave every table.
    void PruneStringIDs() override;
    // Every element's three ids, with default texts, in every table that lacks them.
    void AddStringIDs() override;

    // The screen designer's steps on the list of element numbers in use (the element-list base's).
    bool AddComboBox(int32_t element) { return AddElement(element); }
    void ClearComboBoxes() { ClearElements(); }
    void RemoveComboBox(int32_t element) { RemoveElement(element); }

    // The message ids of an element number (0 to 3), or null.
    const CComboBoxIDs* GetEntry(int32_t element) const;
    // Every element gets its three message ids.
    void InitComboBoxIDs();
    // The height the rows in use need: each label's text, one line of its combo box and the
    // combo box's frame. 0 without rows or a live parent.
    int32_t GetRowsHeight(IScreenHost* parent);

private:
    // The element's label and combo box get their texts (and items) back and are shown and enabled.
    void RestoreElement(int32_t element) override;

    struct Row {
        CVYXCtrlStaticText* label;
        CVYXCtrlComboBox* combo;
        CRect rcLabel;
        CRect rcCombo;
    };

    void CreateControls();
    void GiveRowTexts();
    std::vector<Row> FindRows();
    int32_t ComboHeight(CVYXCtrlComboBox& combo, const CRect& area);
    void PlaceRows(std::vector<Row>& rows, const CRect& area, int64_t y);
    int32_t ApplyRows(const std::vector<Row>& rows, const CRect& area);
    void PlaceBottomText(CVYXCtrlStaticText& bottom, const std::vector<Row>& rows,
                         const CRect& area, int32_t hB, const CRect& topText, bool bAllFit);
    void ShowFirstLabelAlone(CVYXCtrlStaticText& top, const CRect& area);

    std::array<CComboBoxIDs, kMaxComboBoxes> m_aEntries;
};
