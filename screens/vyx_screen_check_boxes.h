#pragma once
// The Check Boxes screen (type 150): up to 32 check boxes in one to four columns between a top
// and a bottom instruction text, above the navigation buttons. Each check box reports its state
// to the client through a session variable.
//
// Reset makes a fixed set of controls, all check boxes hidden: the top text (203), the check box
// 1300 + n of element n (0 to 31) and the bottom text (204). The screen designer keeps the list
// of element numbers in use (AddCheckBox, ClearCheckBoxes, RemoveCheckBox); the layout places
// those check boxes, in list order, row by row or column by column.
#include "screens/check_box_info.h"
#include "screens/vyx_screen_element_list_base.h"

#include <array>
#include <cstdint>
#include <vector>

class CVYXCtrlCheckBox;
class CVYXCtrlStaticText;

class CVYXScreenCheckBoxes : public CVYXScreenElementListBase {
    RV_DECLARE_SERIAL(CVYXScreenCheckBoxes)
public:
    static constexpr int32_t kMaxCheckBoxes = 32;
    static constexpr int32_t kFirstCheckBoxID = 1300;
    static constexpr int32_t kMaxCols = 4;
    static constexpr int32_t kDefaultCols = 4;
    static constexpr int32_t kRowByRow = 1; // Distribute value; any other fills column by column

    // The entries, Reset, then Cols 4 and Distribute 1.
    explicit CVYXScreenCheckBoxes(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's form, then version 1, NumCheckBoxes, that many element numbers, Cols
    // and Distribute.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset; no element in use; then the controls. Cols and Distribute
    // stay.
    void Reset() override;
    // The navigation base's layout, then the check boxes in use in Cols columns (at most 4; a
    // larger value is lowered and kept), their texts and tab order, and the instruction texts.
    // Check boxes that end below the control area, or that the columns cannot take, are hidden
    // (never shown again by the layout), and so is the bottom text then.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The base's texts, the two instruction texts and each element's caption.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NumCheckBoxes", "Check0" ... for each slot in use, "Cols", "Distribute".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // The caption ids of the elements not in use leave every table.
    void PruneStringIDs() override;
    // Every element's caption id, with its default text, in every table that lacks it.
    void AddStringIDs() override;

    // The screen designer's steps on the list of element numbers in use (the element-list base's).
    bool AddCheckBox(int32_t element) { return AddElement(element); }
    void ClearCheckBoxes() { ClearElements(); }
    void RemoveCheckBox(int32_t element) { RemoveElement(element); }

    // The entry of an element number (0 to 31), or null.
    CCheckBoxInfo* GetEntry(int32_t element);
    // Every entry gets its caption message id.
    void InitCheckBoxIDs();
    // The height the rows of check boxes need: one line of the first check box's font (at least
    // 10) plus 7 per row. 0 without check boxes, columns or a live parent, or when the first
    // check box is missing.
    int32_t GetRowsHeight(IScreenHost* parent);

    int32_t m_nCols = kDefaultCols;
    int32_t m_nDistribute = kRowByRow;

private:
    // The element's check box gets its caption back and is shown and enabled.
    void RestoreElement(int32_t element) override;

    struct Box {
        CVYXCtrlCheckBox* control;
        bool bLastInList;  // the last slot in use
        int32_t nLineHeight; // one line of its font, at least 10
        bool bPlaced = false;
        CRect rect;
    };
    struct Columns {
        std::vector<int64_t> aLefts;
        int64_t areaRight;
        int64_t Right(size_t c) const;
    };

    void CreateControls();
    // The boxes in use get their captions and the next tab orders.
    void GiveBoxTexts();
    int32_t LineHeight(CVYXCtrlCheckBox& box, const CRect& area);
    std::vector<Box> FindBoxes(const CRect& area);
    Columns MakeColumns(const CRect& area) const;
    static void Place(Box& box, const Columns& columns, size_t c, int64_t y);
    void PlaceRowByRow(std::vector<Box>& boxes, const Columns& columns, int64_t y,
                       int64_t limit) const;
    void PlaceColumnByColumn(std::vector<Box>& boxes, const Columns& columns, int64_t yStart,
                             int64_t limit) const;
    static bool ApplyBoxes(const std::vector<Box>& boxes, const CRect& area);
    void PlaceBottomText(CVYXCtrlStaticText& bottom, const std::vector<Box>& boxes,
                         const CRect& area, int32_t hB, const CRect& topText, bool bAllFit);

    std::array<CCheckBoxInfo, kMaxCheckBoxes> m_aEntries;
};
