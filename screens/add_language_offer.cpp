/*
 * Turns the installed languages into dialog rows: filter, mark, then sort. TextsOf keeps the order
 * of the offers, so the index of a text is also the index of its offer and leads back to the
 * language. The offers point into the installed list, which must outlive them.
 */
#include "screens/add_language_offer.h"

#include "foundation/native_path.h"
#include "screens/language_map_list.h"
#include "screens/vyx_language_map.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool IsLanguageInList(const CVYXLanguageMap& language, const std::vector<std::unique_ptr<CVYXLanguageMap>>& edited)
{
    // The order of the two arguments matters, as the secondary ids of the first are looked for
    // among those of the second.
    return std::any_of(edited.begin(), edited.end(), [&language](const auto& present) {
        return CVYXLanguageMap::IsSameLanguage(&language, present.get());
    });
}

bool HasInstalledMessageFile(const CVYXLanguageMap& language)
{
    std::error_code error;
    // A file check that fails with an error counts as no message file, so the language is still
    // offered, without the mark.
    return !language.m_strMsgFile.empty() &&
           std::filesystem::is_regular_file(ToNativePath(language.m_strMsgFile), error);
}

} // namespace

std::vector<CAddLanguageOffer> CAddLanguageOffer::Build(const CLanguageMapList& installed,
                                                        const std::vector<std::unique_ptr<CVYXLanguageMap>>& edited,
                                                        bool bListAll)
{
    std::vector<CAddLanguageOffer> offers;
    for (const auto& language : installed.GetLanguages()) {
        if (!bListAll && IsLanguageInList(*language, edited))
            continue;
        offers.push_back({language->m_strName + (HasInstalledMessageFile(*language) ? " *" : ""), language.get()});
    }
    // The comparison is by character code, so "Zulu" comes before "arabic", and the mark takes
    // part in it. Equal texts keep their installed order.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const CAddLanguageOffer& a, const CAddLanguageOffer& b) { return a.m_strText < b.m_strText; });
    return offers;
}

std::vector<std::string> CAddLanguageOffer::TextsOf(const std::vector<CAddLanguageOffer>& offers)
{
    std::vector<std::string> texts;
    texts.reserve(offers.size());
    for (const CAddLanguageOffer& offer : offers)
        texts.push_back(offer.m_strText);
    return texts;
}
