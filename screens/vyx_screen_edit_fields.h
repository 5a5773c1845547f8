#pragma once
// The Edit Fields screen (type 120): up to 32 values asked for, each a label above an edit field
// with an optional browse button at its right end, in a grid of four columns in which a field
// spans one to four columns and may start a new row; top and bottom instruction texts frame the
// grid. The screen designer keeps the list of element numbers in use; the element-list screens
// count their elements from 0, so element n owns the label 211 + n, the edit field 821 + n and the
// browse button 121 + n.
#include "screens/vyx_screen_element_list_base.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CVYXCtrlButton;
class CVYXCtrlEditField;
class CVYXCtrlStaticText;

class CVYXScreenEditFields : public CVYXScreenElementListBase {
    RV_DECLARE_SERIAL(CVYXScreenEditFields)
public:
    static constexpr int32_t kTypeCode = kScreenEditFields;
    static constexpr int32_t kMaxEditFields = 32;
    // Control IDs of element 0.
    static constexpr int32_t kFirstLabelID = 211;
    static constexpr int32_t kFirstEditID = 821;
    static constexpr int32_t kFirstButtonID = 121;

    // The message ids and variable name of one element.
    struct EditFieldIDs {
        std::string strLabel;       // "IDS_CTRL_STATICTEXT_LABEL_%.2d"
        std::string strEdit;        // "IDS_CTRL_EDIT_%.2d"
        std::string strButton;      // "IDS_CTRL_BUTTON_%.2d"
        std::string strVariable;    // "%EditVar%.2d%"
        std::string strMask;        // "IDS_CTRL_EDIT_MASK_%.2d"
        std::string strPlaceholder; // "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d"
    };

    // A new screen of the kind, as the screen factory makes it for the type code.
    static std::unique_ptr<CVYXScreenBase> CreateKind(EScreenMadeFor madeFor);

    explicit CVYXScreenEditFields(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // Base form, then version 1, the count in use and the element numbers.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, then no element in use and the fixed controls: the top text,
    // label, edit field and browse button of each element, the bottom text.
    void Reset() override;
    // The navigation base's layout, then the elements in use on the four-column grid between the
    // instruction texts; fields that end below the control area are hidden.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then the instruction texts and the five texts of each element.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NumEditFields", then "Edit%d" per slot in use.
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // Takes the five message ids of each element not in use out of every table.
    void PruneStringIDs() override;
    // Puts the five message ids of every element, with default texts, into every table lacking
    // them.
    void AddStringIDs() override;

    // The screen designer's steps on the list of element numbers in use (the element-list base's).
    bool AddEditField(int32_t element) { return AddElement(element); }
    void ClearEditFields() { ClearElements(); }
    void RemoveEditField(int32_t element) { RemoveElement(element); }

    // The message ids of element n (0 to 31); those of element 0 for any other number.
    const EditFieldIDs& GetEntry(int32_t nElement) const;
    // The height the rows of the elements in use take; 0 without one or without a live parent.
    int32_t GetRowsHeight(IScreenHost* parent);

private:
    // The element's controls get back their state after Reset, except that the label and the edit
    // field are made visible and enabled.
    void RestoreElement(int32_t element) override;

    // The three controls of an element, any of them null when missing.
    struct Element {
        CVYXCtrlStaticText* label = nullptr;
        CVYXCtrlEditField* edit = nullptr;
        CVYXCtrlButton* button = nullptr;
        bool IsComplete() const { return label && edit && button; }
    };
    // The placed rectangles of one element.
    struct Placement {
        Element element;
        CRect rcLabel;
        CRect rcEdit;
        CRect rcButton;
    };

    // The ids of every element, the same for every screen of the kind: made once.
    static const std::array<EditFieldIDs, kMaxEditFields>& Entries();
    void MakeControls();
    Element FindElement(int32_t nElement) const;
    void ResetEditField(CVYXCtrlEditField& field, const EditFieldIDs& ids);
    void GiveElementTexts(int32_t nElement);
    int32_t EditHeight(CVYXCtrlEditField& field, const CRect& ca);
    int32_t ColumnLeft(const CRect& ca, int32_t nColumn) const;
    bool StartsNewRow(int32_t k) const;
    Placement PlaceElement(const Element& element, int32_t nColumn, int32_t y, CRect& rowEdit,
                           const CRect& ca);
    int32_t ApplyPlacements(const std::vector<Placement>& placements, const CRect& ca);
    void PlaceBottomText(CVYXCtrlStaticText& bottom, const CRect& rcTop, int32_t hBottom,
                         bool bAllFit, const CRect& ca);
    void ShowFirstLabelAlone(CVYXCtrlStaticText& top, const CRect& ca);

};
