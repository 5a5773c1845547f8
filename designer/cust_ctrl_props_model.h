#pragma once
// What the property dialogs of a Custom screen's controls move between their boxes and the
// control: the plain values of the control's kind (copied at opening, written back by Apply after
// OK), the per-language texts (exchanged with the screen's message table of the language shown),
// and the rules the dialogs follow: which dialog a type opens, its caption and help topic, which
// boxes are on, the file filter and the check of the "Lines" box.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CVYXCtrlBase;
class CVYXLanguageMap;
class CVYXScreenBase;

// The dialog a control type opens; radio buttons and group boxes share the button's.
enum class ECustCtrlDialog {
    kNone,
    kButton,
    kCheckBox,
    kComboBox,
    kEditField,
    kListBox,
    kProgressBar,
    kScrollingText,
    kStaticText,
};

// The plain values the dialogs edit; each dialog uses the ones of its kind.
struct SCustCtrlValues {
    bool m_bVisible = true;
    bool m_bEnabled = true;
    bool m_bIsHeading = false;   // static text
    int m_nChecked = 0;          // check box: 0 unchecked, 1 checked
    std::string m_strVariable;   // check box, combo box, edit field
    bool m_bSorted = false;      // combo box, list box
    int m_nComboType = 0;        // combo box: 0 drop-down list, 1 drop-down edit
    int m_nLines = 0;            // combo box
    int m_nMode = 0;             // edit field: 0 standard, 1 password, 2 input mask
    int m_nTextAlign = 0;        // edit field: 0 left, 1 center, 2 right
    bool m_bMultiSelect = false; // list box
    int m_nListType = 0;         // list box: 0 list box, 1 check list box
    int m_nStyle = 0;            // progress bar: 0 segmented, 1 smooth
    bool m_bXPStyleBars = false; // progress bar
    int m_nIsHTML = 0;           // scrolling text: 0 plain text, 1 HTML
    int m_nSpecifyType = 0;      // scrolling text: 0 load from file, 1 specify now
};

class CCustCtrlPropsModel {
public:
    static ECustCtrlDialog DialogOf(int32_t nType);
    // The type name followed by " Properties".
    static std::string CaptionOf(const CVYXCtrlBase& control);
    static std::string HelpTopicOf(int32_t nType);

    // The control's values; the kind's own ones where it has them (a check box reads its window).
    static SCustCtrlValues Read(CVYXCtrlBase& control);
    // The values of the control's kind into the control (visibility and enabled state through
    // the control, so its window follows). The texts are already in the screen's tables.
    static void Apply(const SCustCtrlValues& values, CVYXCtrlBase& control);

    // The message ids of the dialog's text boxes, in the order the dialog lays them out.
    static std::vector<std::string> TextIDs(const CVYXCtrlBase& control);
    // The texts of the ids in the screen's table of exactly that language, which becomes the
    // screen's current one; an id the table lacks gives an empty text. Nothing (no value) when
    // no language is given or the screen has no table of it.
    static std::optional<std::vector<std::string>> LoadTexts(CVYXScreenBase& screen, const CVYXLanguageMap* language,
                                                             const std::vector<std::string>& ids);
    // The texts under the ids in that table, adding the messages it lacks; false, storing
    // nothing, on the same terms as LoadTexts.
    static bool StoreTexts(CVYXScreenBase& screen, const CVYXLanguageMap* language, const std::vector<std::string>& ids,
                           const std::vector<std::string>& texts);

    // Mask and placeholder are edited only for an input mask.
    static bool IsMaskEnabled(int nMode) { return nMode == 2; }
    // The file box and Browse while the text comes from a file; the text box and Import otherwise.
    static bool IsFileEnabled(int nSpecifyType) { return nSpecifyType == 0; }
    static bool IsTextEnabled(int nSpecifyType) { return nSpecifyType == 1; }
    static constexpr const char* kNotAnInteger = "Please enter an integer.";
};
