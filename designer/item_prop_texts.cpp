#include "designer/item_prop_texts.h"

#include "foundation/line_ends.h"
#include "screens/language_selector.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>

CItemPropTexts::CItemPropTexts(CVYXScreenBase* screen, int32_t number,
                               std::vector<std::string> patterns)
    : m_pScreen(screen), m_nNumber(number), m_aPatterns(std::move(patterns))
{
}

std::string CItemPropTexts::MessageID(const std::string& pattern, int32_t number)
{
    char id[128];
    // The patterns are the program's own, each with one integer conversion.
    std::snprintf(id, sizeof id, pattern.c_str(), number + 1);
    return id;
}

// An item without a number has no message ids of its own; its texts would land under ids such
// as "IDS_CTRL_CHECK_BOX_-98".
bool CItemPropTexts::HasTexts(const CVYXLanguageMap* language) const
{
    return m_pScreen && language && m_nNumber >= 0 &&
           m_pScreen->GetLanguageSelector().FindLanguageFile(language->m_nPrimary,
                                                             language->m_aSecondary);
}

std::optional<std::vector<std::string>> CItemPropTexts::Load(const CVYXLanguageMap* language)
{
    if (!SelectTexts(language))
        return std::nullopt;
    const CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
    std::vector<std::string> texts;
    for (const std::string& pattern : m_aPatterns)
        texts.push_back(CrLfToLf(selector.GetTextOrEmpty(MessageID(pattern, m_nNumber))));
    return texts;
}

bool CItemPropTexts::Store(const CVYXLanguageMap* language, const std::vector<std::string>& shown)
{
    if (!SelectTexts(language))
        return false;
    CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
    for (size_t i = 0; i < m_aPatterns.size() && i < shown.size(); ++i) {
        const std::string id = MessageID(m_aPatterns[i], m_nNumber);
        // A missing message reads as empty, and storing an empty text adds it empty either way.
        const std::string stored = selector.GetTextOrEmpty(id);
        if (CrLfToLf(stored) == shown[i])
            selector.SetText(id, stored);
        else
            selector.SetText(id, LfToCrLf(shown[i]));
    }
    return true;
}

bool CItemPropTexts::SelectTexts(const CVYXLanguageMap* language)
{
    return HasTexts(language) && m_pScreen->GetLanguageSelector().SelectExactLanguage(language);
}
