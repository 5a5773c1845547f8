#pragma once
// What the "Add New Language" dialog offers: the installed languages, each shown by its name with
// " *" when its message file exists, sorted by that text. Without the list-all switch a language
// is left out when it is the same language as one of the edited list (same primary id, and its
// secondary ids all among that language's); the Preferences' language page lists them all.
#include <memory>
#include <string>
#include <vector>

class CLanguageMapList;
class CVYXLanguageMap;

struct CAddLanguageOffer {
    std::string m_strText;
    const CVYXLanguageMap* m_pLanguage = nullptr; // the installed language (not owned)

    static std::vector<CAddLanguageOffer> Build(const CLanguageMapList& installed,
                                                const std::vector<std::unique_ptr<CVYXLanguageMap>>& edited,
                                                bool bListAll);
    // The texts of the offers, in order, as the dialog lists them.
    static std::vector<std::string> TextsOf(const std::vector<CAddLanguageOffer>& offers);
};
