/*
 * Answers the action wizard's questions from the action catalogue and a list of hidden category
 * names. GetCategories supplies the list from which GetFirstCategory picks, and GetActions
 * supplies the one given to GetFirstAction. Find applies the hidden list again, so Commit refuses
 * an action of a hidden category even when its name is passed in directly. The model keeps no
 * choice of its own: the call and the last category belong to the caller, and only Commit changes
 * them. The catalogue is not owned and must outlive the model.
 */
#include "scripting/action_wizard_model.h"

#include "platform/ansi_text.h"
#include "project/action_template_list.h"
#include "project/vyx_action.h"

#include <algorithm>

namespace {

bool LessNoCase(const std::string& a, const std::string& b)
{
    // Names that differ only in case fall back to byte order, so their place does not depend on
    // the order of the catalogue.
    const int order = AnsiCompareNoCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool WizardReturnsValue(const std::string& type)
{
    return !type.empty() && type != "nil";
}

} // namespace

CActionWizardModel::CActionWizardModel(const CActionTemplateList* catalogue, std::vector<std::string> hidden)
    : m_pCatalogue(catalogue), m_aHidden(std::move(hidden))
{
}

std::vector<std::string> CActionWizardModel::DialogCategories()
{
    return {"DlgButton",      "DlgCheckBox",      "DlgComboBox",
            "DlgEditField",   "DlgListBox",       "DlgProgressBar",
            "DlgRadioButton", "DlgScrollingText", "DlgStaticText"};
}

bool CActionWizardModel::IsHidden(const std::string& category) const
{
    // The comparison is exact, so a hidden name must be spelled as GetCategory returns it.
    return std::find(m_aHidden.begin(), m_aHidden.end(), category) != m_aHidden.end();
}

std::vector<std::string> CActionWizardModel::GetCategories() const
{
    // This entry is there even without a catalogue, which is why GetFirstCategory may call
    // front(). It is sorted with the rest and need not stay first.
    std::vector<std::string> categories{kAllActions};
    if (m_pCatalogue) {
        for (const auto& definition : m_pCatalogue->GetTemplates()) {
            const std::string category = definition->GetCategory();
            if (IsHidden(category))
                continue;
            const bool listed = std::any_of(categories.begin(), categories.end(),
                                            [&](const std::string& c) { return AnsiEqualNoCase(c, category); });
            if (!listed)
                categories.push_back(category);
        }
    }
    std::stable_sort(categories.begin(), categories.end(), LessNoCase);
    return categories;
}

std::vector<std::string> CActionWizardModel::GetActions(const std::string& category) const
{
    std::vector<std::string> actions;
    if (!m_pCatalogue)
        return actions;
    for (const auto& definition : m_pCatalogue->GetTemplates()) {
        const std::string own = definition->GetCategory();
        if (IsHidden(own))
            continue;
        if (category == kAllActions || own == category)
            actions.push_back(definition->m_strName);
    }
    std::stable_sort(actions.begin(), actions.end(), LessNoCase);
    return actions;
}

std::string CActionWizardModel::GetFirstCategory(const CVYXAction& call, const std::string& lastChoice) const
{
    const std::vector<std::string> categories = GetCategories();
    if (call.m_strName != CVYXAction::kNoAction) {
        // A template holding nothing but the name is enough to get the category, so this also
        // works for a call the catalogue does not define.
        CActionTemplate named;
        named.m_strName = call.m_strName;
        const std::string own = named.GetCategory();
        for (const std::string& category : categories)
            if (AnsiEqualNoCase(category, own))
                return category;
        return categories.front();
    }
    // With an empty lastChoice the result is the first entry, whether or not an empty prefix
    // counts as a match.
    for (const std::string& category : categories)
        if (AnsiStartsWithNoCase(category, lastChoice))
            return category;
    return categories.front();
}

std::string CActionWizardModel::GetFirstAction(const CVYXAction& call, const std::vector<std::string>& actions)
{
    if (actions.empty())
        return {};
    if (std::find(actions.begin(), actions.end(), call.m_strName) != actions.end())
        return call.m_strName;
    return actions.front();
}

const CActionTemplate* CActionWizardModel::Find(const std::string& name) const
{
    const CActionTemplate* definition = m_pCatalogue ? m_pCatalogue->FindByName(name) : nullptr;
    if (definition && IsHidden(definition->GetCategory()))
        return nullptr;
    return definition;
}

CActionWizardModel::EButtons CActionWizardModel::GetButtons(const CActionTemplate& definition)
{
    // A return value alone still needs the next page. Both an empty type and "nil" mean that there
    // is none.
    if (definition.m_aArguments.empty() && !WizardReturnsValue(definition.m_strReturnValueType))
        return EButtons::kFinishOnly;
    return EButtons::kNext;
}

CActionWizardModel::EDoubleClick CActionWizardModel::GetDoubleClick(const CActionTemplate* definition)
{
    if (!definition)
        return EDoubleClick::kNothing;
    return definition->m_aArguments.empty() ? EDoubleClick::kFinish : EDoubleClick::kNext;
}

bool CActionWizardModel::Commit(const std::string& selected, const std::string& category,
                                const std::string& nameAtActivation, CVYXAction& call,
                                std::string& lastChoice, SRefusal& refusal) const
{
    // Both refusals come before the first write, so a refused Commit leaves call and lastChoice as
    // they were.
    if (selected.empty()) {
        refusal = {"Select an action to continue.", "Select Action"};
        return false;
    }
    const CActionTemplate* definition = Find(selected);
    if (!definition) {
        refusal = {"The selected action is invalid.", "Data Error"};
        return false;
    }
    // Choosing the same action again skips the reset, which keeps the argument values the call
    // already has.
    if (definition->m_strName != nameAtActivation)
        call.InitFromTemplate(definition);
    lastChoice = category;
    return true;
}
