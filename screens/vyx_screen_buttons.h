#pragma once
// The Buttons screen (type 165): up to six rows, each a push button with a describing label
// beside it, between a top and a bottom instruction text, above the navigation buttons.
//
// Reset makes a fixed set of controls, all rows hidden: the top text (203), for element n (0 to
// 5) the button 121 + n and the label 211 + n, and the bottom text (204). The screen designer
// keeps the list of element numbers in use (AddButton, ClearButtons, RemoveButton); the layout
// places the rows of that list, in its order, and gives every control its text from the current
// language.
#include "screens/button_text_info.h"
#include "screens/vyx_screen_element_list_base.h"

#include <array>
#include <cstdint>
#include <vector>

class CVYXCtrlButton;
class CVYXCtrlStaticText;

class CVYXScreenButtons : public CVYXScreenElementListBase {
    RV_DECLARE_SERIAL(CVYXScreenButtons)
public:
    static constexpr int32_t kMaxButtons = 6;
    static constexpr int32_t kEntryCount = 32;
    static constexpr int32_t kFirstButtonID = 121;
    static constexpr int32_t kDefaultHeight = 30;
    static constexpr int32_t kDefaultWidth = 60;

    // The entries, then Reset.
    explicit CVYXScreenButtons(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's form, then version 1, NumButtons, that many element numbers, Height
    // and Width. Reading keeps at most six numbers.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset; no element in use, Height 30, Width 60; then the controls.
    void Reset() override;
    // The navigation base's layout, then the rows of the elements in use, their texts and tab
    // order, the instruction texts above and below them. Rows that end below the control area
    // are hidden (never shown again by the layout), and so is the bottom text then.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The base's texts, the two instruction texts (empty) and each element's caption and label.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NumButtons", "Button0" ... for each slot in use, "Height", "Width".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // The caption and label ids of the elements not in use leave every table.
    void PruneStringIDs() override;
    // Every element's caption and label ids, with default texts, in every table that lacks them.
    void AddStringIDs() override;

    // The screen designer's steps on the list of element numbers in use (the element-list base's).
    bool AddButton(int32_t element) { return AddElement(element); }
    void ClearButtons() { ClearElements(); }
    void RemoveButton(int32_t element) { RemoveElement(element); }

    // The entry of an element number (0 to 31), or null.
    CButtonTextInfo* GetEntry(int32_t element);
    // Entries 0 to 5 get their caption and label message ids.
    void InitButtonTextIDs();

    int32_t m_nHeight = kDefaultHeight; // button height in pixels
    int32_t m_nWidth = kDefaultWidth;   // button width in pixels

private:
    // The element's button gets its caption back and is shown and enabled.
    void RestoreElement(int32_t element) override;

    struct Row {
        CVYXCtrlButton* button;
        CVYXCtrlStaticText* label;
        int32_t nLabelHeight; // the label's text measured in its rectangle's width
        CRect rcButton;
        CRect rcLabel;
        int64_t Bottom() const;
    };

    void CreateControls();
    void GiveRowTexts();
    std::vector<Row> FindRows(const CRect& area);
    int32_t TallestLabel(const std::vector<Row>& rows, const CRect& area);
    void PlaceRows(std::vector<Row>& rows, const CRect& area, int64_t y, int64_t rowHeight,
                   bool bSecondPass) const;
    bool ApplyRows(const std::vector<Row>& rows, const CRect& area);
    void PlaceBottomText(CVYXCtrlStaticText& bottom, const std::vector<Row>& rows,
                         const CRect& area, int32_t hB, const CRect& topText, bool bAllFit);
    static bool ShrinkTopText(CRect& topText, int64_t span, int64_t areaHeight);

    std::array<CButtonTextInfo, kEntryCount> m_aEntries;
};
