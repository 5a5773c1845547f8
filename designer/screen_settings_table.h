#pragma once
// What the "Settings" page of each fixed-layout screen kind shows and binds, as data: its groups
// of controls, which screen message each text box edits, which field of the screen or flag of the
// screen's fixed controls each check box, radio pair and value box edits, and which check boxes
// or radio pairs enable other controls. One window builds every such page from its table.
#include <cstdint>
#include <string>
#include <vector>

enum class EScreenSettingsField {
    kText,         // one-line box: a message of the screen
    kMultiText,    // multi-line box: a message of the screen; grows with the page
    kValueText,    // one-line box: a text field of the screen
    kCheck,        // check box: a value
    kRadioPair,    // two radio buttons (m_nID and m_nID2): a value, 0 the first, 1 the second
    kBrowseButton, // chooses the file named in the file box
    kImportButton, // reads a file into the body text box
};

// Where a value lives: a flag or field of the screen's fixed controls, or a field of the screen.
enum class EScreenSettingsValue {
    kNone,
    kVisible,           // Visible of each control
    kEnabled,           // Enabled of each control
    kVisibleAndEnabled, // stored into both flags of each control; loaded from Visible, last found
    kBarStyle,          // progress bar: 1 smooth, else segmented
    kXPStyle,           // progress bar: XPStyleBars
    kSorted,            // list box
    kMultiSelect,       // list box
    kListType,          // list box: 0 list box, else check list box
    kIsHTML,            // scrolling text
    kSpecifyType,       // scrolling text: 0 load from file, else specify now
    kVariable,          // install-folder screen: Variable
    kNameVariable,      // shortcut-folder screen: NameVariable
    kChecked,           // license-agreement screen: Checked, 0 agree, else disagree
};

struct SScreenSettingsField {
    EScreenSettingsField m_eKind = EScreenSettingsField::kText;
    int32_t m_nID = 0;                // the page's control id
    const char* m_pszLabel = "";      // box: its label ("" none); check box and buttons: their text;
                                      // radio pair: a leading label ("" none)
    int32_t m_nLabelID = 0;           // the label's id, where an enable rule names it
    const char* m_pszMessageID = "";  // text boxes: the screen message they edit
    EScreenSettingsValue m_eValue = EScreenSettingsValue::kNone;
    std::vector<int32_t> m_aControls; // the fixed controls whose flags the value is
    bool m_bBeside = false;           // on the row of the field before it
    int32_t m_nID2 = 0;               // radio pair: the second button
    const char* m_pszLabel1 = "";     // radio pair: the buttons' texts
    const char* m_pszLabel2 = "";
};

struct SScreenSettingsGroup {
    enum EPlace { kTop, kLeft, kRight };
    const char* m_pszTitle;
    EPlace m_ePlace;
    std::vector<SScreenSettingsField> m_aFields;
};

// The targets are enabled exactly while the source's value (a check box ticked is 1, a radio pair
// its index) equals m_nWhen.
struct SScreenSettingsRule {
    int32_t m_nSource;
    int m_nWhen;
    std::vector<int32_t> m_aTargets;
};

struct SScreenSettingsTable {
    int32_t m_nType;
    const char* m_pszClass; // the page's name in the designer's vocabulary
    const char* m_pszHelpTopic;
    std::vector<SScreenSettingsGroup> m_aGroups;
    std::vector<SScreenSettingsRule> m_aRules;
    // The pages with a text file: Import stores the controls first and offers HTML files first
    // while HTML is chosen, or neither (the text-first filter always).
    bool m_bImportLikeBrowse = false;

    // The field with the control id (a radio pair by either button); null when none.
    const SScreenSettingsField* FindField(int32_t nID) const;
    std::vector<const SScreenSettingsField*> Fields() const;
    // True when clicking the control changes what is enabled.
    bool IsRuleSource(int32_t nID) const;
};

class CScreenSettingsTables {
public:
    static constexpr int32_t kFileBoxID = 1545;
    static constexpr int32_t kBodyBoxID = 1084;
    static constexpr int32_t kHtmlRadioID = 1540; // the pair "&Plain text", "&HTML"
    static constexpr const char* kPageTitle = "Settings";

    // The table of the settings page of a screen type; null for the kinds whose page is another.
    static const SScreenSettingsTable* Find(int32_t nType);
    static const std::vector<SScreenSettingsTable>& All();
};
