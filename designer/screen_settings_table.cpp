/*
 * Describes the settings pages as data: for each screen type a table of groups, their fields, and
 * rules that enable some fields by the value of another. Small builder functions make the fields,
 * one function per screen type assembles a table, and All builds the whole set once on first use.
 * Find picks a table by type, and the table's own methods then search or flatten its fields. A
 * field ties a page id to a message, a screen value or control ids, so a wrong number here sends a
 * value to the wrong place.
 */
#include "designer/screen_settings_table.h"

#include "screens/vyx_screen_base.h"

#include <algorithm>

// Named, not anonymous: these short names must not meet their like in a unity batch.
namespace screen_settings_rows {

using Field = SScreenSettingsField;
using Kind = EScreenSettingsField;
using Value = EScreenSettingsValue;
using Group = SScreenSettingsGroup;

// The base of the other builders. What it does not set keeps the defaults of the field type, so a
// plain button ends up with neither a message nor a value of its own.
Field Basic(Kind kind, int32_t id, const char* label)
{
    Field field;
    field.m_eKind = kind;
    field.m_nID = id;
    field.m_pszLabel = label;
    return field;
}

// The text belongs to a message and so depends on the language. A label id is passed where a rule
// has to enable the label together with its box; 0 stands for no such id.
Field Text(int32_t id, const char* label, const char* message, int32_t labelID = 0)
{
    Field field = Basic(Kind::kText, id, label);
    field.m_nLabelID = labelID;
    field.m_pszMessageID = message;
    return field;
}

// Differs from Text in the kind alone, so its message is loaded and stored in the same way.
Field MultiText(int32_t id, const char* label, const char* message)
{
    Field field = Text(id, label, message);
    field.m_eKind = Kind::kMultiText;
    return field;
}

// Tied to a field of the screen and not to a message, so it is exchanged even when no language can
// be selected.
Field ValueText(int32_t id, const char* label, Value value)
{
    Field field = Basic(Kind::kValueText, id, label);
    field.m_eValue = value;
    return field;
}

// Several control ids make one box drive them all; they are left out when the value does not
// belong to a control.
Field Check(int32_t id, const char* label, Value value, std::vector<int32_t> controls = {})
{
    Field field = Basic(Kind::kCheck, id, label);
    field.m_eValue = value;
    field.m_aControls = std::move(controls);
    return field;
}

// Two buttons form one field. Its value is kept under the first id, 0 for the first button and 1
// for the second, as the rules for 1543 show. The lead text takes the place of the field's
// ordinary label.
Field RadioPair(int32_t id, int32_t id2, const char* first, const char* second, Value value,
                std::vector<int32_t> controls = {}, const char* lead = "")
{
    Field field = Basic(Kind::kRadioPair, id, lead);
    field.m_nID2 = id2;
    field.m_pszLabel1 = first;
    field.m_pszLabel2 = second;
    field.m_eValue = value;
    field.m_aControls = std::move(controls);
    return field;
}

// Takes the field by value and returns the marked copy, so it can wrap any builder's result inside
// a table.
Field Beside(Field field)
{
    field.m_bBeside = true;
    return field;
}

// The fixed id 1047 is also written as a plain number in kScreenTextRules; change both together.
Field Browse() { return Beside(Basic(Kind::kBrowseButton, 1047, "Bro&wse")); }
// Id 1009 is Import on the two scrolling text pages but a text box on others: ids need to be
// unique within one table, not across tables.
Field Import() { return Basic(Kind::kImportButton, 1009, "&Import"); }

constexpr const char* kTop = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr const char* kBottom = "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS";

SScreenSettingsTable StaticText()
{
    // The braces run type, name, help topic, groups, rules. Box 1012 shows or hides control 300,
    // and the rule enables the heading text 1496 while 1012 is 1.
    return {kScreenStaticText, "CScreenPropsStaticText", "STATIC_TEXT_PROPERTIES",
            {{"Screen Text", Group::kTop,
              {MultiText(1084, "&Text:", "IDS_CTRL_STATICTEXT_BODY"),
               Check(1012, "&Show heading:", Value::kVisible, {300}),
               Beside(Text(1496, "", "IDS_CTRL_HEADINGTEXT_BODY"))}}},
            {{1012, 1, {1496}}}};
}

SScreenSettingsTable InstallFolder()
{
    // Each rule names a label and its box, so clearing 1001 disables 1635 and 1002 together.
    // Browse control 110 has separate boxes for its two flags, and each writes just its own.
    return {kScreenInstallFolder, "CScreenPropsInstallFolder", "SELECT_INSTALL_FOLDER_PROPERTIES",
            {{"Instructions", Group::kLeft, {MultiText(1006, "&Text:", kTop)}},
             {"Space Requirements", Group::kLeft,
              {Check(1001, "Show space &required", Value::kVisible, {208}),
               Text(1002, "Text:", "IDS_CTRL_STATICTEXT_SPACEREQUIRED", 1635),
               Check(1003, "Show space &available", Value::kVisible, {207}),
               Text(1004, "Text:", "IDS_CTRL_STATICTEXT_SPACEAVAILABLE", 1636)}},
             {"Install Folder", Group::kRight,
              {Text(1008, "&Prompt:", "IDS_CTRL_STATICTEXT_LABEL_01"),
               Text(1009, "&Default folder:", "IDS_CTRL_EDIT_FOLDER"),
               ValueText(1018, "Store result in session &variable:", Value::kVariable),
               Check(1010, "E&nabled", Value::kEnabled, {801})}},
             {"Browse Button", Group::kRight,
              {Text(1014, "Te&xt:", "IDS_CTRL_BUTTON_BROWSE"),
               Check(1015, "Ena&bled", Value::kEnabled, {110}),
               Check(1016, "V&isible", Value::kVisible, {110})}}},
            {{1001, 1, {1635, 1002}}, {1003, 1, {1636, 1004}}}};
}

SScreenSettingsTable ShortcutFolder()
{
    // One box covers both profile buttons, 600 and 601, and sets their visible and enabled flags
    // together. Its rule disables both prompts along with their labels.
    return {kScreenSelectShortcutFolder, "CScreenPropsShortcutFolder", "SELECT_SHORTCUT_FOLDER_PROPERTIES",
            {{"Instructions", Group::kLeft, {MultiText(1000, "&Text:", kTop)}},
             {"Profile", Group::kLeft,
              {Check(1012, "Show profile selection &radio buttons", Value::kVisibleAndEnabled, {600, 601}),
               Text(1006, "Per-&user prompt:", "IDS_CTRL_RADIOBTN_PERUSER", 1665),
               Text(1007, "&All-user prompt:", "IDS_CTRL_RADIOBTN_ALLUSERS", 1666)}},
             {"Shortcut Folder", Group::kRight,
              {Text(1001, "&Prompt above the shortcut folder field:", "IDS_CTRL_STATICTEXT_LABEL_01"),
               Text(1002, "&Default shortcut folder:", "IDS_CTRL_COMBOBOX_SHORTCUTFOLDERS"),
               Check(1005, "&Enabled", Value::kEnabled, {501})}},
             {"Session Variables", Group::kRight,
              {ValueText(1004, "&Store folder name in:", Value::kNameVariable)}}},
            {{1012, 1, {1665, 1006, 1666, 1007}}}};
}

// One bar's group: the ids of its prompt, status text and bar rows, its style pair and XP box.
Group BarGroup(const char* title, bool second)
{
    // Control ids follow the flag, but page ids have no common offset: 1743 becomes 1745 while
    // 1742 becomes 1010. That is why the rows of the two bars are written out separately below.
    const int32_t prompt = second ? 213 : 211;
    const int32_t status = second ? 214 : 212;
    const int32_t bar = second ? 901 : 900;
    if (!second)
        return {title, Group::kLeft,
                {Check(1743, "Show progress &prompt one", Value::kVisible, {prompt}),
                 Text(1742, "P&rompt:", "IDS_CTRL_STATICTEXT_LABEL_01", 1734),
                 Check(1744, "&Show status text one", Value::kVisible, {status}),
                 Text(1741, "Status te&xt:", "IDS_CTRL_STATICTEXT_LABEL_02", 1733),
                 Check(1732, "Show progress &bar one", Value::kVisible, {bar}),
                 Text(1008, "Pro&gress text:", "IDS_CTRL_PROGRESS_BAR_01", 1735),
                 RadioPair(1754, 1755, "Segmented", "Smooth", Value::kBarStyle, {bar}),
                 Check(1012, "XP style", Value::kXPStyle, {bar})}};
    // The second bar uses messages 03 and 04 for its prompt and status, where the first uses 01
    // and 02; swapping them would put one bar's texts on the other.
    return {title, Group::kRight,
            {Check(1745, "S&how progress prompt two", Value::kVisible, {prompt}),
             Text(1010, "Pro&mpt:", "IDS_CTRL_STATICTEXT_LABEL_03", 1739),
             Check(1746, "Show status text t&wo", Value::kVisible, {status}),
             Text(1009, "Stat&us text:", "IDS_CTRL_STATICTEXT_LABEL_04", 1738),
             Check(1737, "Show progress b&ar two", Value::kVisible, {bar}),
             Text(1011, "Pr&ogress text:", "IDS_CTRL_PROGRESS_BAR_02", 1740),
             RadioPair(1756, 1757, "Segmented", "Smooth", Value::kBarStyle, {bar}),
             Check(1013, "XP style", Value::kXPStyle, {bar})}};
}

SScreenSettingsTable ProgressBars()
{
    // The rules refer to page ids, not to fields, so both buttons of a radio pair are listed.
    // Clearing 1732 disables label 1735, text 1008, buttons 1754 and 1755 and XP box 1012.
    return {kScreenProgressBars, "CScreenPropsProgressBars", "PROGRESS_BARS_PROPERTIES",
            {{"Instructions", Group::kTop, {MultiText(1000, "&Text:", kTop)}},
             BarGroup("Progress Bar One", false),
             BarGroup("Progress Bar Two", true)},
            {{1743, 1, {1742, 1734}},
             {1744, 1, {1741, 1733}},
             {1732, 1, {1735, 1008, 1754, 1755, 1012}},
             {1745, 1, {1010, 1739}},
             {1746, 1, {1009, 1738}},
             {1737, 1, {1740, 1011, 1756, 1757, 1013}}}};
}

SScreenSettingsTable ScrollingTextProgress()
{
    // Both fields are message texts, so nothing on this page is exchanged unless the language can
    // be selected. There are no rules because no field depends on another.
    return {kScreenScrollingTextProgress, "CScreenPropsScrollingTextProgress", "SCROLLING_TEXT_PROGRESS_PROPERTIES",
            {{"Instructions", Group::kTop, {MultiText(1672, "&Top:", kTop), MultiText(1674, "&Bottom:", kBottom)}}},
            {}};
}

SScreenSettingsTable ListBox()
{
    // The options all act on control 1400, each through its own value kind, so they can be stored
    // in any order without undoing one another.
    return {kScreenListBox, "CScreenPropsListBox", "LIST_BOX_SCREEN_PROPERTIES",
            {{"Instructions", Group::kLeft, {MultiText(1672, "&Top:", kTop), MultiText(1674, "&Bottom:", kBottom)}},
             {"List Box", Group::kRight, {MultiText(1795, "&Items:", "IDS_CTRL_LISTBOX")}},
             {"Options", Group::kRight,
              {Check(1012, "E&nabled", Value::kEnabled, {1400}),
               Beside(Check(1013, "&Visible", Value::kVisible, {1400})),
               Check(1200, "&Sorted", Value::kSorted, {1400}),
               Beside(Check(1020, "&Multi select", Value::kMultiSelect, {1400})),
               RadioPair(1886, 1887, "List Bo&x", "&Checklist Box", Value::kListType, {1400})}}},
            {}};
}

// The file box with its Browse button and the body text box; the rule enables one or the other.
std::vector<Field> ScreenTextFields()
{
    // Returned by value, so each caller can append its own fields without touching the other
    // page's list.
    return {RadioPair(1543, 1544, "Load from &file", "&Specify now", Value::kSpecifyType, {400}),
            Text(CScreenSettingsTables::kFileBoxID, "", "IDS_CTRL_SCROLLTEXT_FILE"), Browse(),
            MultiText(CScreenSettingsTables::kBodyBoxID, "", "IDS_CTRL_SCROLLTEXT_BODY")};
}

// Used by both text pages and bound to the same control 400 as the file or body choice, though
// each pair writes a different field of it.
Field HtmlPair() { return RadioPair(1540, 1541, "&Plain text", "&HTML", Value::kIsHTML, {400}); }

// With 1543 at 0 the file box and Browse are enabled and the body box and Import disabled; at 1 it
// is the reverse. The tables copy these rules when All first runs, so that call has to come after
// the initialisation of this file's globals.
const std::vector<SScreenSettingsRule> kScreenTextRules = {{1543, 0, {1545, 1047}}, {1543, 1, {1084, 1009}}};

SScreenSettingsTable ScrollingText()
{
    std::vector<Field> fields = ScreenTextFields();
    fields.push_back(Import());
    SScreenSettingsTable table{kScreenScrollingText, "CScreenPropsScrollingText", "SCROLLING_TEXT_PROPERTIES",
                               {{"Text Type", Group::kTop, {HtmlPair()}}, {"Screen Text", Group::kTop, fields}},
                               kScreenTextRules};
    // Set on this table alone; the licence page has an Import button too but leaves the flag at
    // its default.
    table.m_bImportLikeBrowse = true;
    return table;
}

SScreenSettingsTable LicenseAgreement()
{
    std::vector<Field> fields = ScreenTextFields();
    // Here the plain or HTML choice sits between the body box and Import, while the scrolling text
    // page gives it a group of its own.
    fields.push_back(HtmlPair());
    fields.push_back(Beside(Import()));
    // The Agree or Disagree pair lists no controls, because kChecked is a field of the licence
    // screen itself.
    return {kScreenLicenseAgreement, "CScreenPropsLicenseAgreement", "LICENSE_AGREEMENT_PROPERTIES",
            {{"Screen Text", Group::kTop, fields},
             {"Options", Group::kTop,
              {Text(1730, "&Agree text:", "IDS_CTRL_RADIOBTN_AGREE"),
               Text(1005, "&Disagree text:", "IDS_CTRL_RADIOBTN_DISAGREE"),
               RadioPair(1728, 1729, "A&gree", "Disag&ree", Value::kChecked, {}, "Default:")}}},
            kScreenTextRules};
}

} // namespace screen_settings_rows

// A radio pair answers to both ids, so 1544 finds the field whose m_nID is 1543, and values must
// then be looked up under 1543. The second id is compared for radio pairs alone, as other kinds do
// not set it. The pointer leads into this table and lasts as long as its groups are unchanged.
const SScreenSettingsField* SScreenSettingsTable::FindField(int32_t nID) const
{
    for (const SScreenSettingsGroup& group : m_aGroups)
        for (const SScreenSettingsField& field : group.m_aFields)
            if (field.m_nID == nID || (field.m_eKind == EScreenSettingsField::kRadioPair && field.m_nID2 == nID))
                return &field;
    return nullptr;
}

// Flattens the groups in table order, which is the order in which the exchange loads and stores.
// The pointers refer to this table's own fields, so the table must outlive the result.
std::vector<const SScreenSettingsField*> SScreenSettingsTable::Fields() const
{
    std::vector<const SScreenSettingsField*> fields;
    for (const SScreenSettingsGroup& group : m_aGroups)
        for (const SScreenSettingsField& field : group.m_aFields)
            fields.push_back(&field);
    return fields;
}

// Rules name a radio pair by its first id, so 1543 is a source on the text pages and 1544 is not.
bool SScreenSettingsTable::IsRuleSource(int32_t nID) const
{
    return std::any_of(m_aRules.begin(), m_aRules.end(),
                       [nID](const SScreenSettingsRule& rule) { return rule.m_nSource == nID; });
}

const std::vector<SScreenSettingsTable>& CScreenSettingsTables::All()
{
    using namespace screen_settings_rows;
    // Built on the first call and kept until the program ends. The vector is constant, so pointers
    // and references to its tables stay valid, which the exchange needs because it holds its table
    // by reference.
    static const std::vector<SScreenSettingsTable> tables = {
        StaticText(),       ScrollingText(), InstallFolder(),         ShortcutFolder(),
        LicenseAgreement(), ProgressBars(),  ScrollingTextProgress(), ListBox(),
    };
    return tables;
}

// Null when no table has the type, so callers must test the result before using it.
const SScreenSettingsTable* CScreenSettingsTables::Find(int32_t nType)
{
    for (const SScreenSettingsTable& table : All())
        if (table.m_nType == nType)
            return &table;
    return nullptr;
}

