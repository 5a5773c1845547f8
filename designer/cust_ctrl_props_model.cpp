/*
 * Carries a control's settings and texts to a property dialog and back. Plain values go through
 * Read into an SCustCtrlValues and return through Apply, both choosing the fields by the control's
 * runtime class. Texts take a separate path: TextIDs lists the message ids, and LoadTexts and
 * StoreTexts use that list against one language's table. The ids and texts are matched by index,
 * so the list order must stay the same between loading and storing.
 */
#include "designer/cust_ctrl_props_model.h"

#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_base.h"


// Types not listed give kNone, so a new control type has no dialog until it gets a case here.
ECustCtrlDialog CCustCtrlPropsModel::DialogOf(int32_t nType)
{
    switch (nType) {
    case kCtrlButton:
    case kCtrlRadioButton:
    case kCtrlGroupBox: return ECustCtrlDialog::kButton;
    case kCtrlStaticText: return ECustCtrlDialog::kStaticText;
    case kCtrlScrollingText: return ECustCtrlDialog::kScrollingText;
    case kCtrlComboBox: return ECustCtrlDialog::kComboBox;
    case kCtrlEditField: return ECustCtrlDialog::kEditField;
    case kCtrlProgressBar: return ECustCtrlDialog::kProgressBar;
    case kCtrlCheckBox: return ECustCtrlDialog::kCheckBox;
    case kCtrlListBox: return ECustCtrlDialog::kListBox;
    default: return ECustCtrlDialog::kNone;
    }
}

std::string CCustCtrlPropsModel::CaptionOf(const CVYXCtrlBase& control)
{
    return control.GetTypeName() + " Properties";
}

// Unlike DialogOf, this has no "none" result: plain buttons and unlisted types both get the button
// topic. Radio buttons and group boxes share the button's dialog but keep topics of their own.
std::string CCustCtrlPropsModel::HelpTopicOf(int32_t nType)
{
    switch (nType) {
    case kCtrlRadioButton: return "CUSTOM_RADIO_BUTTON_PROPERTIES";
    case kCtrlGroupBox: return "CUSTOM_GROUP_BOX_PROPERTIES";
    case kCtrlCheckBox: return "CUSTOM_CHECK_BOX_PROPERTIES";
    case kCtrlComboBox: return "CUSTOM_COMBO_BOX_PROPERTIES";
    case kCtrlEditField: return "CUSTOM_EDIT_FIELD_PROPERTIES";
    case kCtrlListBox: return "CUSTOM_LIST_BOX_PROPERTIES";
    case kCtrlProgressBar: return "CUSTOM_PROGRESS_BAR_PROPERTIES";
    case kCtrlScrollingText: return "CUSTOM_SCROLLABLE_TEXT_PROPERTIES";
    case kCtrlStaticText: return "CUSTOM_STATIC_TEXT_PROPERTIES";
    default: return "CUSTOM_BUTTON_PROPERTIES";
    }
}

// The pointer form of dynamic_cast yields null on a mismatch, so the chain stops at the first
// class that fits. A control matching none of them, such as a group box, returns only its visible
// and enabled state, with the other members at their defaults.
SCustCtrlValues CCustCtrlPropsModel::Read(CVYXCtrlBase& control)
{
    SCustCtrlValues values;
    values.m_bVisible = control.IsVisible();
    values.m_bEnabled = control.IsEnabled();
    if (auto* check = dynamic_cast<CVYXCtrlCheckBox*>(&control)) {
        values.m_nChecked = check->GetChecked() ? 1 : 0;
        values.m_strVariable = check->m_strVariable;
    } else if (auto* combo = dynamic_cast<CVYXCtrlComboBox*>(&control)) {
        values.m_strVariable = combo->m_strVariable;
        values.m_bSorted = combo->IsSorted();
        // Two-way choices are reduced to 0 or 1: a stored combo type of 5 reads as 1. Edit mode
        // and alignment below are copied unchanged.
        values.m_nComboType = combo->m_nComboType ? 1 : 0;
        values.m_nLines = combo->m_nLines;
    } else if (auto* edit = dynamic_cast<CVYXCtrlEditField*>(&control)) {
        values.m_strVariable = edit->m_strVariable;
        values.m_nMode = edit->m_nMode;
        values.m_nTextAlign = edit->m_nTextAlign;
    } else if (auto* list = dynamic_cast<CVYXCtrlListBox*>(&control)) {
        values.m_bSorted = list->m_bSorted;
        values.m_bMultiSelect = list->m_bMultiSelect;
        values.m_nListType = list->m_nListType ? 1 : 0;
    } else if (auto* progress = dynamic_cast<CVYXCtrlProgressBar*>(&control)) {
        // Only 1 counts as smooth here; a stored style of 2 reads as 0, whereas the nonzero tests
        // above would make it 1.
        values.m_nStyle = progress->m_nStyle == 1 ? 1 : 0;
        values.m_bXPStyleBars = progress->m_bXPStyleBars;
    } else if (auto* scrolling = dynamic_cast<CVYXCtrlScrollingText*>(&control)) {
        values.m_nIsHTML = scrolling->m_bIsHTML ? 1 : 0;
        values.m_nSpecifyType = scrolling->m_nSpecifyType ? 1 : 0;
    } else if (auto* text = dynamic_cast<CVYXCtrlStaticText*>(&control)) {
        values.m_bIsHeading = text->m_bIsHeading;
    }
    return values;
}

// Writes only the members belonging to the control's class, so defaults left in the others by Read
// never reach it. The values are stored as given, without the reduction to 0 or 1 that Read does.
void CCustCtrlPropsModel::Apply(const SCustCtrlValues& values, CVYXCtrlBase& control)
{
    control.SetVisible(values.m_bVisible);
    // Static text leaves before SetEnabled, so its enabled state stays unchanged even though Read
    // reports it.
    if (auto* text = dynamic_cast<CVYXCtrlStaticText*>(&control)) {
        text->m_bIsHeading = values.m_bIsHeading;
        return;
    }
    control.SetEnabled(values.m_bEnabled);
    if (auto* check = dynamic_cast<CVYXCtrlCheckBox*>(&control)) {
        check->SetChecked(values.m_nChecked);
        check->m_strVariable = values.m_strVariable;
    } else if (auto* combo = dynamic_cast<CVYXCtrlComboBox*>(&control)) {
        combo->m_nComboType = values.m_nComboType;
        combo->SetSorted(values.m_bSorted);
        combo->m_strVariable = values.m_strVariable;
        combo->m_nLines = values.m_nLines;
    } else if (auto* edit = dynamic_cast<CVYXCtrlEditField*>(&control)) {
        edit->m_strVariable = values.m_strVariable;
        edit->m_nMode = values.m_nMode;
        edit->m_nTextAlign = values.m_nTextAlign;
    } else if (auto* list = dynamic_cast<CVYXCtrlListBox*>(&control)) {
        list->SetSorted(values.m_bSorted);
        list->m_bMultiSelect = values.m_bMultiSelect;
        list->m_nListType = values.m_nListType;
    } else if (auto* progress = dynamic_cast<CVYXCtrlProgressBar*>(&control)) {
        progress->m_nStyle = values.m_nStyle;
        progress->m_bXPStyleBars = values.m_bXPStyleBars;
    } else if (auto* scrolling = dynamic_cast<CVYXCtrlScrollingText*>(&control)) {
        scrolling->m_bIsHTML = values.m_nIsHTML != 0;
        scrolling->m_nSpecifyType = values.m_nSpecifyType;
    }
}

// The number of ids depends on the class: three for an edit field, two for a combo box or
// scrolling text, one otherwise. For scrolling text the file's id comes before the text's.
std::vector<std::string> CCustCtrlPropsModel::TextIDs(const CVYXCtrlBase& control)
{
    if (auto* combo = dynamic_cast<const CVYXCtrlComboBox*>(&control))
        return {combo->GetMessageID(), combo->GetItemsMessageID()};
    if (auto* edit = dynamic_cast<const CVYXCtrlEditField*>(&control))
        return {edit->GetMessageID(), edit->GetMaskMessageID(), edit->GetPlaceholderMessageID()};
    if (auto* scrolling = dynamic_cast<const CVYXCtrlScrollingText*>(&control))
        return {scrolling->GetFileMessageID(), scrolling->GetMessageID()};
    return {control.GetMessageID()};
}

std::optional<std::vector<std::string>> CCustCtrlPropsModel::LoadTexts(CVYXScreenBase& screen,
                                                                        const CVYXLanguageMap* language,
                                                                        const std::vector<std::string>& ids)
{
    CLanguageSelector& selector = screen.GetLanguageSelector();
    // The language must be selected before any lookup, because GetTextOrEmpty takes only an id. No
    // value means the table could not be selected, which callers can tell apart from a list of
    // empty texts.
    if (!selector.SelectExactLanguage(language))
        return std::nullopt;
    std::vector<std::string> texts;
    // One text is added per id, even an empty one, so texts[i] belongs to ids[i]; for an edit
    // field texts[1] is the mask.
    for (const std::string& id : ids)
        texts.push_back(selector.GetTextOrEmpty(id));
    return texts;
}

bool CCustCtrlPropsModel::StoreTexts(CVYXScreenBase& screen, const CVYXLanguageMap* language,
                                     const std::vector<std::string>& ids, const std::vector<std::string>& texts)
{
    CLanguageSelector& selector = screen.GetLanguageSelector();
    if (!selector.SelectExactLanguage(language))
        return false;
    // The shorter list sets the end: three ids with two texts store the first two and leave the
    // third message alone.
    for (size_t i = 0; i < ids.size() && i < texts.size(); ++i)
        selector.SetText(ids[i], texts[i]);
    return true;
}


