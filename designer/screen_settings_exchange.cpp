/*
 * Copies the values of a settings page to and from a screen, one table row at a time. Load and
 * Store first try to select the requested language and move the message texts if that works, then
 * move the remaining values in either case. Values sit in two maps, ints and texts, keyed by the
 * row's field id, and a row that does not fit the screen or control kind is passed over.
 * EnabledStates needs no screen: it turns the table's rules and the ints into enabled flags for
 * the page.
 */
#include "designer/screen_settings_exchange.h"

#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_install_folder.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_select_shortcut_folder.h"

#include <optional>

namespace {

using Value = EScreenSettingsValue;

// These kinds travel as strings in m_aTexts; the other kinds that carry a value use m_aInts.
bool IsTextValue(Value value) { return value == Value::kVariable || value == Value::kNameVariable; }

// The screen field a value box edits; null when the screen is of another kind.
std::string* ScreenSettingsTextField(CVYXScreenBase& screen, Value value)
{
    if (value == Value::kVariable) {
        auto* install = dynamic_cast<CVYXScreenInstallFolder*>(&screen);
        return install ? &install->m_strVariable : nullptr;
    }
    // Reached for kNameVariable, because both callers test IsTextValue first.
    auto* shortcut = dynamic_cast<CVYXScreenSelectShortcutFolder*>(&screen);
    return shortcut ? &shortcut->m_strNameVariable : nullptr;
}

// A control's value; none when the control is not of the kind the value belongs to.
std::optional<int> ReadControlValue(const CVYXCtrlBase& control, Value value)
{
    // The combined kind reads the Visible flag alone, so a visible but disabled control loads as
    // 1.
    if (value == Value::kVisible || value == Value::kVisibleAndEnabled)
        return control.IsVisible() ? 1 : 0;
    if (value == Value::kEnabled)
        return control.IsEnabled() ? 1 : 0;
    if (const auto* bar = dynamic_cast<const CVYXCtrlProgressBar*>(&control)) {
        // Style 1 loads as 1 and any other number as 0, so the page sees two states.
        if (value == Value::kBarStyle)
            return bar->m_nStyle == 1 ? 1 : 0;
        if (value == Value::kXPStyle)
            return bar->m_bXPStyleBars ? 1 : 0;
    }
    if (const auto* list = dynamic_cast<const CVYXCtrlListBox*>(&control)) {
        if (value == Value::kSorted)
            return list->m_bSorted ? 1 : 0;
        if (value == Value::kMultiSelect)
            return list->m_bMultiSelect ? 1 : 0;
        if (value == Value::kListType)
            return list->m_nListType != 0 ? 1 : 0;
    }
    if (const auto* text = dynamic_cast<const CVYXCtrlScrollingText*>(&control)) {
        if (value == Value::kIsHTML)
            return text->m_bIsHTML ? 1 : 0;
        if (value == Value::kSpecifyType)
            return text->m_nSpecifyType != 0 ? 1 : 0;
    }
    // No value, as opposed to 0, makes LoadValue leave the page's entry as it was.
    return std::nullopt;
}

// The counterpart of ReadControlValue. A cast gives null for a control of another kind, and the
// null tests in the cases turn such a mismatch into no write. Any nonzero input counts as on, so
// the numeric fields receive 0 or 1.
void WriteControlValue(CVYXCtrlBase& control, Value value, int in)
{
    auto* bar = dynamic_cast<CVYXCtrlProgressBar*>(&control);
    auto* list = dynamic_cast<CVYXCtrlListBox*>(&control);
    auto* text = dynamic_cast<CVYXCtrlScrollingText*>(&control);
    const bool on = in != 0;
    switch (value) {
    case Value::kVisible: control.SetVisible(on); break;
    case Value::kEnabled: control.SetEnabled(on); break;
    case Value::kVisibleAndEnabled:
        control.SetVisible(on);
        control.SetEnabled(on);
        break;
    case Value::kBarStyle: if (bar) bar->m_nStyle = on ? 1 : 0; break;
    case Value::kXPStyle: if (bar) bar->m_bXPStyleBars = on; break;
    case Value::kSorted: if (list) list->m_bSorted = on; break;
    case Value::kMultiSelect: if (list) list->m_bMultiSelect = on; break;
    case Value::kListType: if (list) list->m_nListType = on ? 1 : 0; break;
    case Value::kIsHTML: if (text) text->m_bIsHTML = on; break;
    case Value::kSpecifyType: if (text) text->m_nSpecifyType = on ? 1 : 0; break;
    // The text kinds, kChecked and kNone are dealt with in StoreValue and do not get this far.
    default: break;
    }
}

} // namespace

void CScreenSettingsExchange::Load(SScreenSettingsValues& values, const CVYXLanguageMap* language)
{
    if (!m_pScreen)
        return;
    // This selects the language in the screen itself, and the selector then reads from that
    // selection. If it fails, the message texts in values stay untouched while the other values
    // still load.
    if (SelectTexts(language)) {
        const CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
        for (const SScreenSettingsField* field : m_table.Fields()) {
            // An empty message id marks a row without a message. Value boxes share m_aTexts, but
            // LoadValues fills them from screen fields.
            if (*field->m_pszMessageID != '\0')
                values.m_aTexts[field->m_nID] = selector.GetTextOrEmpty(field->m_pszMessageID);
        }
    }
    LoadValues(values);
}

void CScreenSettingsExchange::Store(const SScreenSettingsValues& values, const CVYXLanguageMap* language)
{
    if (!m_pScreen)
        return;
    if (SelectTexts(language)) {
        CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
        for (const SScreenSettingsField* field : m_table.Fields()) {
            const auto text = values.m_aTexts.find(field->m_nID);
            // A field id missing from the map is skipped, not stored as an empty text, so a partly
            // filled map changes just the messages it holds.
            if (*field->m_pszMessageID != '\0' && text != values.m_aTexts.end())
                selector.SetText(field->m_pszMessageID, text->second);
        }
    }
    StoreValues(values);
}

// From here down m_pScreen is dereferenced without a test; Load and Store must have returned for
// null before calling.
void CScreenSettingsExchange::LoadValues(SScreenSettingsValues& values) const
{
    for (const SScreenSettingsField* field : m_table.Fields())
        LoadValue(*field, values);
}

void CScreenSettingsExchange::StoreValues(const SScreenSettingsValues& values) const
{
    for (const SScreenSettingsField* field : m_table.Fields())
        StoreValue(*field, values);
}

// With several controls the last one found gives the value.
void CScreenSettingsExchange::LoadValue(const SScreenSettingsField& field, SScreenSettingsValues& values) const
{
    if (field.m_eValue == Value::kNone)
        return;
    if (IsTextValue(field.m_eValue)) {
        if (const std::string* text = ScreenSettingsTextField(*m_pScreen, field.m_eValue))
            values.m_aTexts[field.m_nID] = *text;
        return;
    }
    // The default choice of a licence screen is a field of the screen, not of a control, so it is
    // handled ahead of the control loop.
    if (field.m_eValue == Value::kChecked) {
        if (const auto* license = dynamic_cast<const CVYXScreenLicenseAgreement*>(m_pScreen))
            values.m_aInts[field.m_nID] = license->m_nChecked != 0 ? 1 : 0;
        return;
    }
    // For a row with controls {600, 601}, 600 visible and 601 hidden, the entry ends as 0. When
    // none is found, it keeps its earlier content.
    for (int32_t id : field.m_aControls) {
        const CVYXCtrlBase* control = m_pScreen->FindControlByID(id);
        if (const std::optional<int> value = control ? ReadControlValue(*control, field.m_eValue) : std::nullopt)
            values.m_aInts[field.m_nID] = *value;
    }
}

void CScreenSettingsExchange::StoreValue(const SScreenSettingsField& field, const SScreenSettingsValues& values) const
{
    if (field.m_eValue == Value::kNone)
        return;
    if (IsTextValue(field.m_eValue)) {
        std::string* target = ScreenSettingsTextField(*m_pScreen, field.m_eValue);
        const auto text = values.m_aTexts.find(field.m_nID);
        if (target && text != values.m_aTexts.end())
            *target = text->second;
        return;
    }
    const auto value = values.m_aInts.find(field.m_nID);
    // No entry means the page has no value for this field, so the screen keeps its own.
    if (value == values.m_aInts.end())
        return;
    if (field.m_eValue == Value::kChecked) {
        if (auto* license = dynamic_cast<CVYXScreenLicenseAgreement*>(m_pScreen))
            license->m_nChecked = value->second != 0 ? 1 : 0;
        return;
    }
    // Loading ends with one control's value, but storing gives the same value to all listed
    // controls the screen has.
    for (int32_t id : field.m_aControls) {
        if (CVYXCtrlBase* control = m_pScreen->FindControlByID(id))
            WriteControlValue(*control, field.m_eValue, value->second);
    }
}

bool CScreenSettingsExchange::HasTexts(const CVYXLanguageMap* language) const
{
    // Looks the language up without selecting it, unlike SelectTexts, so asking does not switch
    // the screen's language.
    return m_pScreen && language &&
           m_pScreen->GetLanguageSelector().FindLanguageFile(language->m_nPrimary, language->m_aSecondary);
}

bool CScreenSettingsExchange::SelectTexts(const CVYXLanguageMap* language)
{
    return m_pScreen && m_pScreen->GetLanguageSelector().SelectExactLanguage(language);
}

std::vector<std::pair<int32_t, bool>> CScreenSettingsExchange::EnabledStates(const SScreenSettingsTable& table,
                                                                             const SScreenSettingsValues& values)
{
    std::vector<std::pair<int32_t, bool>> states;
    for (const SScreenSettingsRule& rule : table.m_aRules) {
        const auto source = values.m_aInts.find(rule.m_nSource);
        // A missing source counts as 0. With the rules {1543, 0, {1545, 1047}} and {1543, 1,
        // {1084, 1009}} and no entry for 1543, the first two targets come out true and the last
        // two false. A target named by two rules gets two entries, in rule order.
        const int value = source == values.m_aInts.end() ? 0 : source->second;
        for (int32_t target : rule.m_aTargets)
            states.emplace_back(target, value == rule.m_nWhen);
    }
    return states;
}
