/*
 * Keeps the check list of known languages and the caller's list of chosen copies in step. The
 * constructor sorts the known languages and ticks those already chosen; SetTicked changes one
 * entry, lets SyncChosen add or remove copies and then has FillDefaults settle on one default.
 * Entries point into the known list and the chosen list is held by reference, so both must outlive
 * the model.
 */
#include "settings/project_wizard_language_model.h"

#include "platform/ansi_text.h"
#include "screens/language_map_list.h"
#include "screens/vyx_language_map.h"
#include "settings/project_wizard_navigator.h"

#include <algorithm>

namespace {

bool ByName(const CVYXLanguageMap* a, const CVYXLanguageMap* b)
{
    return AnsiCompareNoCase(a->m_strName, b->m_strName) < 0;
}

} // namespace

CProjectWizardLanguageModel::CProjectWizardLanguageModel(const CLanguageMapList& known, LanguageList& chosen)
    : m_aChosen(chosen)
{
    std::vector<const CVYXLanguageMap*> languages;
    for (const auto& language : known.GetLanguages())
        languages.push_back(language.get());
    std::stable_sort(languages.begin(), languages.end(), ByName);
    for (const CVYXLanguageMap* language : languages) {
        std::string text = language->m_strName;
        if (CProjectWizardNavigator::HasMessageFile(*language))
            text += " *";
        // Compared by language, not by address, because the chosen list holds copies.
        bool ticked = std::any_of(chosen.begin(), chosen.end(), [&](const auto& copy) {
            return CVYXLanguageMap::IsSameLanguage(copy.get(), language);
        });
        m_aEntries.push_back({std::move(text), language, ticked});
    }
    // Building the model may already change default flags in the caller's list.
    FillDefaults();
}

void CProjectWizardLanguageModel::SetTicked(size_t index, bool ticked)
{
    if (index >= m_aEntries.size())
        return;
    m_aEntries[index].ticked = ticked;
    // Must come before FillDefaults: clearing the default language removes its flag with the copy,
    // and a new default has to be picked from what is left.
    SyncChosen();
    FillDefaults();
}

void CProjectWizardLanguageModel::SyncChosen()
{
    for (const SEntry& entry : m_aEntries) {
        auto held = std::find_if(m_aChosen.begin(), m_aChosen.end(), [&](const auto& copy) {
            return CVYXLanguageMap::IsSameLanguage(copy.get(), entry.language);
        });
        if (entry.ticked && held == m_aChosen.end()) {
            auto copy = std::make_unique<CVYXLanguageMap>();
            CVYXLanguageMap::CopyLanguage(entry.language, copy.get());
            // A new copy goes to the end of the list, where FillDefaults looks first, so an
            // inherited flag would take the default away from the present one.
            copy->m_bDefault = 0;
            m_aChosen.push_back(std::move(copy));
        } else if (!entry.ticked && held != m_aChosen.end()) {
            // Destroys the copy, so pointers obtained earlier from SortedChosen must not be kept
            // across a change of ticks.
            m_aChosen.erase(held);
        }
    }
}

std::vector<CVYXLanguageMap*> CProjectWizardLanguageModel::SortedChosen() const
{
    std::vector<CVYXLanguageMap*> sorted;
    for (const auto& language : m_aChosen)
        sorted.push_back(language.get());
    std::stable_sort(sorted.begin(), sorted.end(), ByName);
    return sorted;
}

std::vector<std::string> CProjectWizardLanguageModel::GetDefaultNames() const
{
    std::vector<std::string> names;
    for (const CVYXLanguageMap* language : SortedChosen())
        names.push_back(language->m_strName);
    return names;
}

int CProjectWizardLanguageModel::GetDefaultIndex() const
{
    std::vector<CVYXLanguageMap*> sorted = SortedChosen();
    auto it = std::find_if(sorted.begin(), sorted.end(), [](const auto* l) { return l->m_bDefault != 0; });
    // With no flag set, the first name counts as selected.
    if (it == sorted.end())
        return sorted.empty() ? -1 : 0;
    return static_cast<int>(it - sorted.begin());
}

// The index is a position in the sorted names of GetDefaultNames, not in m_aChosen, which stays in
// order of ticking.
void CProjectWizardLanguageModel::ChooseDefault(size_t index)
{
    std::vector<CVYXLanguageMap*> sorted = SortedChosen();
    if (index >= sorted.size())
        return;
    for (CVYXLanguageMap* language : sorted)
        language->m_bDefault = language == sorted[index] ? 1 : 0;
}

void CProjectWizardLanguageModel::FillDefaults()
{
    // The list selects the last flagged language's name: only that one keeps its flag.
    auto last = std::find_if(m_aChosen.rbegin(), m_aChosen.rend(), [](const auto& l) { return l->m_bDefault != 0; });
    std::vector<CVYXLanguageMap*> sorted = SortedChosen();
    if (sorted.empty())
        return;
    CVYXLanguageMap* chosen = last != m_aChosen.rend() ? last->get() : sorted.front();
    for (CVYXLanguageMap* language : sorted)
        language->m_bDefault = language == chosen ? 1 : 0;
}
