#pragma once
// The Radio Buttons screen (type 135): up to 32 mutually exclusive options as radio buttons in one
// to four columns between a top and a bottom instruction text. The option the user picks is
// written, as its control ID in decimal, into the session variable the screen names. The screen
// designer keeps the list of element numbers in use; element n owns the radio button 604 + n.
#include "screens/vyx_screen_element_list_base.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CVYXCtrlRadioButton;
class CVYXCtrlStaticText;

class CVYXScreenRadioButtons : public CVYXScreenElementListBase {
    RV_DECLARE_SERIAL(CVYXScreenRadioButtons)
public:
    static constexpr int32_t kTypeCode = kScreenRadioButtons;
    static constexpr int32_t kMaxRadioButtons = 32;
    static constexpr int32_t kFirstRadioID = 604;
    static constexpr int32_t kLastRadioID = kFirstRadioID + kMaxRadioButtons - 1;
    static constexpr int32_t kNoSelection = -99;

    // A new screen of the kind, as the screen factory makes it for the type code.
    static std::unique_ptr<CVYXScreenBase> CreateKind(EScreenMadeFor madeFor);
    // Lets the radio-button control kind read the variable of the screen its buttons are on, so
    // that checking a button sets it. Start-up calls it once.
    static void InstallVariableReader();

    // Reset, then Cols 4, Distribute 1, no default selection and "%RadioSelection%".
    explicit CVYXScreenRadioButtons(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // Base form, then version 1, the count in use, the element numbers, Cols, Distribute,
    // DefaultSelection and Variable.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, then no element in use and the fixed controls: the top text,
    // the 32 radio buttons of one group, the bottom text. The four settings stay.
    void Reset() override;
    // The navigation base's layout, then the buttons in use in columns between the instruction
    // texts, row by row or column by column; buttons that do not fit are hidden.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // A click on a checked, enabled radio button sets the variable to its ID and makes it the
    // default selection; then the navigation base's handling.
    void OnCtrlMessage(CCtrlEventMessage* message) override;
    // The navigation base's texts, then the instruction texts and the 32 option texts.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NumRadioButtons", "Radio%d" per slot in use, "Cols", "Distribute", "DefaultSelection",
    // "Variable".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // Takes the option texts of the elements not in use out of every table.
    void PruneStringIDs() override;
    // Puts the 32 option texts, with default texts, into every table lacking them.
    void AddStringIDs() override;

    // The screen designer's steps on the list of element numbers in use (the element-list base's).
    bool AddRadioButton(int32_t element) { return AddElement(element); }
    void ClearRadioButtons() { ClearElements(); }
    void RemoveRadioButton(int32_t element) { RemoveElement(element); }

    // The message id of element n (0 to 31): "IDS_CTRL_RADIO_BUTTON_%.2d" with n + 1; that of
    // element 0 for any other number.
    const std::string& GetTextID(int32_t nElement) const;
    // The height the rows of the buttons in use take; 0 without one, without columns, without a
    // live parent or without the first slot's button.
    int32_t GetRadioRowsHeight(IScreenHost* parent);

    int32_t m_nCols = 4;        // 1 to 4; the layout lowers a larger value to 4
    int32_t m_nDistribute = 1;  // 1: row by row; any other value: column by column
    int32_t m_nDefaultSelection = kNoSelection; // control ID of the button checked at layout
    std::string m_strVariable = "%RadioSelection%";

private:
    // The element's radio button gets back its text and is made visible and enabled.
    void RestoreElement(int32_t element) override;

    struct Placement {
        CVYXCtrlRadioButton* radio = nullptr;
        CRect rect;
    };
    // What the placement works with.
    struct Grid {
        CRect ca;
        int32_t nTop = 0;   // y of the first row
        int32_t nLimit = 0; // the rows stop here
        int32_t nColumnWidth = 0;
    };

    // The message ids of every element, the same for every screen of the kind: made once.
    static const std::array<std::string, kMaxRadioButtons>& TextIDs();
    void MakeControls();
    CVYXCtrlRadioButton* FindRadio(int32_t nElement) const;
    int32_t LineHeight(CVYXCtrlRadioButton& radio, const CRect& ca);
    CRect CellRect(const Grid& grid, int32_t c, int32_t y, int32_t h) const;
    std::vector<Placement> PlaceRowByRow(const Grid& grid);
    std::vector<Placement> PlaceColumnByColumn(const Grid& grid);
    bool ApplyPlacements(const std::vector<Placement>& placements, const CRect& ca);
    void PlaceBottomText(CVYXCtrlStaticText& bottom, const CRect& rcTop, int32_t hBottom,
                         bool bAllFit, const std::vector<Placement>& placements, const CRect& ca);

};
