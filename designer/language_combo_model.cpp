/*
 * Holds pointers to the document's languages and an index for the selected one. Fill has to run
 * before the other methods are of use, and again after a language is removed, as the pointers are
 * not owned. SelectLanguage moves only the index; GetSelectedLanguage also writes the choice into
 * the document, and ChooseEntry calls it once for the old entry and once for the new.
 */
#include "designer/language_combo_model.h"

#include "project/design_doc.h"
#include "screens/vyx_language_map.h"

void CLanguageComboModel::Fill()
{
    m_aLanguages.clear();
    m_nSelection = -1;
    for (const auto& language : m_doc.Languages().List())
        m_aLanguages.push_back(language.get());
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    // A primary id of -1 means the document has no current language yet.
    if (current.m_nPrimary != -1) {
        SelectLanguage(current.m_nPrimary, current.m_aSecondary);
        return;
    }
    for (size_t i = 0; i < m_aLanguages.size(); ++i) {
        if (m_aLanguages[i]->m_bDefault)
            m_nSelection = static_cast<int>(i);
    }
    if (m_nSelection < 0 && !m_aLanguages.empty())
        m_nSelection = 0;
}

std::vector<std::string> CLanguageComboModel::GetNames() const
{
    std::vector<std::string> names;
    for (const CVYXLanguageMap* language : m_aLanguages)
        names.push_back(language->m_strName);
    return names;
}

void CLanguageComboModel::SelectLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary)
{
    if (m_aLanguages.empty())
        return;
    m_nSelection = 0;
    for (size_t i = 0; i < m_aLanguages.size(); ++i) {
        if (m_aLanguages[i]->m_nPrimary == nPrimary && m_aLanguages[i]->HasSecondaryIds(secondary)) {
            m_nSelection = static_cast<int>(i);
            return;
        }
    }
}

const CVYXLanguageMap* CLanguageComboModel::GetSelectedLanguage()
{
    if (m_nSelection < 0 || static_cast<size_t>(m_nSelection) >= m_aLanguages.size())
        return nullptr;
    const CVYXLanguageMap* language = m_aLanguages[static_cast<size_t>(m_nSelection)];
    CVYXLanguageMap::CopyLanguage(language, &m_doc.Languages().CurrentDesign());
    return language;
}

bool CLanguageComboModel::ChooseEntry(int index)
{
    if (index == m_nSelection || index < 0 || static_cast<size_t>(index) >= m_aLanguages.size())
        return false;
    // Called for its effect as well: the document is set to the old language before the store
    // listener runs. With nothing selected the listener gets null.
    const CVYXLanguageMap* shown = GetSelectedLanguage();
    if (m_OnStore && !m_OnStore(shown))
        return false;
    m_nSelection = index;
    const CVYXLanguageMap* chosen = GetSelectedLanguage();
    if (m_OnLoad)
        m_OnLoad(chosen);
    return true;
}
